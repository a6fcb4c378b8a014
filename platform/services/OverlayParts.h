#pragma once
// The pieces the stand-in overlays (the store's sheet, the ad player, the login box) and
// the economy's panels are built from, so that they look and lay out alike.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Text.h"

namespace plat::overlay {

// A screen-space canvas over everything below `sortingOrder`, scaled like the game's screens.
eng::GameObject* OverlayRoot(const std::string& name, int sortingOrder);
// An interface object filling the part of its parent between two anchor corners.
eng::GameObject* Area(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max);
// The same, filled with a plain colour.
eng::GameObject* Panel(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max,
                       eng::Color color);
// A centred label filling its parent, which takes no taps.
eng::Text* Label(eng::Transform* parent, const std::string& name, const std::string& text, int size);
// The same between two anchor corners of its parent.
eng::Text* Label(const std::string& name, eng::Transform* parent, eng::Vector2 min, eng::Vector2 max,
                 const std::string& text, int size);
// Moves an existing object to fill the part of its parent between two anchor corners.
void Place(eng::GameObject* object, eng::Vector2 min, eng::Vector2 max);

}  // namespace plat::overlay
