#pragma once
// Makes an interface image blink between the two poses of one ball character, for the
// animated characters of the menus. Each pose stays for the switch interval plus a random
// offset drawn afresh every time from the engine's general random source (never the game's
// seeded generator). Its timing runs on scaled time, so it stands still while time does.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Texture.h"

class glompImageAnimator : public eng::Component {
 public:
  enum class SpritePair : std::int32_t { Tobb, Glint, Vug, Tumo, Orlanthe, Wendrel, Skull, Prong, Stone, RowBuilder };
  static constexpr int kSlots = 16;  // two poses of the first eight pairs

  float switchInterval = 1;
  float randomOffsetRange = 0.2f;
  eng::Ref<eng::Image> imageComponent;
  float timer = 0;
  bool isSprite1Active = true;
  std::shared_ptr<eng::Sprite> sprite1, sprite2;
  SpritePair selectedPair = SpritePair::Tobb;
  std::array<std::shared_ptr<eng::Sprite>, kSlots> spritePairs{};

  // The picture of a character pose by its name ("Tobb", "Tobb1", ...); by default the
  // game's own pictures.
  static inline std::function<std::shared_ptr<eng::Sprite>(const std::string&)> spriteFor;
  // The names of the 16 slots, pose 0 then pose 1 of each pair.
  static const std::array<const char*, kSlots>& SlotNames();

  void Start() override;
  void Update() override;
  void LoadSpritePairs();
  void AssignSelectedPair();
  void SwitchSprite();

 private:
  void NewTimer();
  void Show(const std::shared_ptr<eng::Sprite>& sprite);
  bool inert_ = false;
};
