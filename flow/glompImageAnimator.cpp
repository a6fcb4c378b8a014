/*
 * Loads the sixteen pose sprites once, takes two of them for the selected pair and swaps them on
 * the image whenever a countdown runs out. Start must fill the array before choosing from it, and
 * leaves the sprites and timer that Update works from. Without an image the component turns inert
 * and Update returns at once.
 */
#include "flow/glompImageAnimator.h"

#include "content/EngineAssets.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

const std::array<const char*, glompImageAnimator::kSlots>& glompImageAnimator::SlotNames() {
  static const std::array<const char*, kSlots> names{"Tobb",     "Tobb1",     "Glint",   "Glint1", "Vug",   "Vug1",
                                                     "Tumo",     "Tumo1",     "Orlanthe", "Orlanthe1", "Wendrel",
                                                     "Wendrel1", "Skull",     "Skull1",  "Prong",  "Prong1"};
  return names;
}

void glompImageAnimator::Start() {
  imageComponent = GetComponent<eng::Image>();
  if (!imageComponent) {
    plat::LogError(plat::Format("glompImageAnimator: no image was found on {0}", gameObject()->name()));
    inert_ = true;
    return;
  }
  LoadSpritePairs();
  AssignSelectedPair();
  NewTimer();
  Show(sprite1);
}

void glompImageAnimator::LoadSpritePairs() {
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::string name = SlotNames()[slot];
    // A set hook replaces the texture lookup entirely: if it returns null, the slot stays empty.
    if (spriteFor) {
      spritePairs[slot] = spriteFor(name);
    } else if (auto texture = content::TextureFor(name)) {
      spritePairs[slot] = eng::Sprite::Create(name, texture);
    }
  }
}

void glompImageAnimator::AssignSelectedPair() {
  const int pair = static_cast<int>(selectedPair);
  // Prong (7) takes slots 14 and 15; Stone (8) would need slot 17, so both sprites are emptied and
  // Show disables the image.
  if (pair < 0 || 2 * pair + 1 >= kSlots) {
    plat::LogError("Sprite pair out of bounds.");
    sprite1.reset();
    sprite2.reset();
    return;
  }
  sprite1 = spritePairs[2 * pair];
  sprite2 = spritePairs[2 * pair + 1];
}

void glompImageAnimator::Update() {
  if (inert_) return;
  timer -= eng::Time::deltaTime();
  if (timer > 0) return;
  SwitchSprite();
  // Overshoot is dropped, so a long frame causes one switch.
  NewTimer();
}

void glompImageAnimator::SwitchSprite() {
  Show(isSprite1Active ? sprite2 : sprite1);
  isSprite1Active = !isSprite1Active;
}

void glompImageAnimator::NewTimer() {
  // With the defaults this gives 0.8 to 1.2; an offset range above the interval can give a
  // negative timer, which switches on the next Update.
  timer = switchInterval + eng::Random::Range(-randomOffsetRange, randomOffsetRange);
}

void glompImageAnimator::Show(const std::shared_ptr<eng::Sprite>& sprite) {
  if (eng::Image* image = imageComponent.get()) {
    image->sprite = sprite;
    // Without a picture the image shows nothing rather than a plain rectangle.
    image->enabled(sprite != nullptr);
  }
}
