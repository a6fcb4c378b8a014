#pragma once
// The pieces the services' stand-in overlays (the store's sheet, the ad player, the login
// box) are built from, so that they look and lay out alike.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Text.h"

namespace plat::overlay {

// An interface object filling the part of its parent between two anchor corners.
eng::GameObject* Area(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max);
// A centred label filling its parent, which takes no taps.
eng::Text* Label(eng::Transform* parent, const std::string& name, const std::string& text, int size);

}  // namespace plat::overlay
