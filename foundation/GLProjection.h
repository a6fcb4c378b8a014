#pragma once
// The coordinate frame of a drawing mesh.
#include <cstdint>

enum class GLProjection : std::int32_t {
  GL_GLOMP_SIZE = 1,                     // board units, x right, y down
  GL_400_300_SIZE = 2,                   // the 400 by 300 reference screen, scaled to the safe area
  GL_400_300_SIZE_SCALED_CANVAS = 3,     // the same frame unscaled, on a canvas scaled elsewhere
};
