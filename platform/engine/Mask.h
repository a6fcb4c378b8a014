#pragma once
// Hides whatever its children draw outside its own rectangle (scroll views).
#include "platform/engine/Component.h"

namespace eng {

class Mask : public Component {};

}  // namespace eng
