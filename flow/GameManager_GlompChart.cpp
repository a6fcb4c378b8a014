// The glomp chart over the frozen game: for each of the seven colours, how many shots ago
// a glomp of that colour was last fired, drawn as a row of little glomps and a number.
#include <algorithm>

#include "board/DrawingRoutines.h"
#include "content/EngineAssets.h"
#include "content/PictureLibrary.h"
#include "flow/GameManager.h"
#include "flow/ScreenRefs.h"
#include "foundation/RandomGenerator.h"
#include "platform/core/Format.h"
#include "platform/engine/RectTransform.h"

using screen::Show;

namespace {

// The chart is laid out in a 400 by 300 frame, y downward.
constexpr float kFrameWidth = 400, kFrameHeight = 300;

// Spans `object` over the frame rectangle (x, y) to (x + w, y + h).
void PlaceInFrame(eng::GameObject* object, float x, float y, float w, float h) {
  if (object == nullptr) return;
  eng::RectTransform* rect = object->rectTransform();
  rect->anchorMin({x / kFrameWidth, 1 - (y + h) / kFrameHeight});
  rect->anchorMax({(x + w) / kFrameWidth, 1 - y / kFrameHeight});
  rect->sizeDelta({0, 0});
  rect->anchoredPosition({0, 0});
}

// A glomp of `size` centred at (x, y) of the frame.
void PlaceGlomp(eng::GameObject* object, float x, float y, float size) {
  PlaceInFrame(object, x - size / 2, y - size / 2, size, size);
}

std::shared_ptr<eng::Sprite> GlompPicture(int kind, int pose) {
  const std::string name = content::GlompPictureName(kind, pose);
  std::shared_ptr<eng::Texture> texture = content::TextureFor(name);
  return texture ? eng::Sprite::Create(name, std::move(texture)) : nullptr;
}

// The pictures of both poses of a colour, made once.
const std::shared_ptr<eng::Sprite>& GlompPose(int kind, int pose) {
  // A ball set in use shows in the chart too.
  if (const GameBoard* board = GameBoard::Board(); board && board->characterImages.installed)
    if (const auto* installed = board->characterImages.Field(kind, pose); installed && *installed) return *installed;
  static std::array<std::array<std::shared_ptr<eng::Sprite>, 2>, GameManager::kChartKinds> pictures;
  std::shared_ptr<eng::Sprite>& p = pictures[kind][pose];
  if (!p) p = GlompPicture(kind, pose);
  return p;
}

eng::Image* MakeGlompImage(const std::string& name, eng::Transform* parent) {
  auto* object = eng::GameObject::CreateUI(name, parent);
  auto* image = object->AddComponent<eng::Image>();
  image->raycastTarget = false;
  return image;
}

}  // namespace

int GameManager::ChartCount(int value) { return std::clamp(value, 0, kChartMostLittleGlomps); }

void GameManager::GlompChart() {
  Show(GlompChartScreen, true);
  FitChartFrame();
  PlaceInFrame(GlompChartBackground.get(), 48, 73, 304, 162);
  PlaceInFrame(GlompChartForwardBackground.get(), 50, 75, 300, 158);

  // Counts outside what a game can reach (an edited save) are held to the chart's range
  // before any little glomp is made for them.
  std::array<int, kChartColours> seen{}, left{};
  int longest = 0;
  for (int k = 0; k < kChartColours; ++k) {
    seen[k] = ChartCount(LastSeen[k]);
    left[k] = GlompCount[k];
    if (left[k] >= 1) longest = std::max(longest, seen[k]);
  }
  const float e = longest == 0 ? 12.f : std::min(120.f / static_cast<float>(longest), 12.f);

  eng::GameObject* frame = GlompChartFrame.get();
  for (int k = 0; k < kChartColours; ++k) {
    const float y = 110.f + 17.f * k;
    if (frame != nullptr && !LastSeenGlompSprites[k]) {
      LastSeenGlompSprites[k] = MakeGlompImage(plat::Format("LastSeenGlompSprites_{0}", k), frame->transform());
    }
    if (eng::Image* head = LastSeenGlompSprites[k].get()) {
      head->sprite = GlompPose(k, 0);
      PlaceGlomp(head->gameObject(), 85, y, 16);
      head->gameObject()->SetActive(true);
    }

    const int shown = left[k] > 0 ? seen[k] : 0;
    auto& little = LastSeenLittleGlompSprites[k];
    while (frame != nullptr && static_cast<int>(little.size()) < shown) {
      little.push_back(MakeGlompImage(plat::Format("LastSeenLittleGlompSprites{0}", k), frame->transform()));
    }
    for (int i = 0; i < static_cast<int>(little.size()); ++i) {
      eng::Image* glomp = little[i].get();
      if (glomp == nullptr) continue;
      if (i >= shown) {
        glomp->gameObject()->SetActive(false);
        continue;
      }
      // Each little glomp blinks between its two poses, drawn from the game's generator.
      glomp->sprite = GlompPose(k, RandomGenerator::NewRand() % 2);
      PlaceGlomp(glomp->gameObject(), 103.f + e * static_cast<float>(i), y, e);
      glomp->gameObject()->SetActive(true);
    }

    eng::Text* number = GlompChartNumberTexts[k].get();
    if (number == nullptr) continue;
    float percent;
    if (left[k] < 1) {
      number->text("None left");
      percent = 24.1f;
    } else {
      number->text(plat::Format("{0:D}", seen[k]));
      percent = (120.f - e) / 120.f + 24.5f + e * static_cast<float>(seen[k]) / 4.f;
    }
    PlaceInFrame(number->gameObject(), kFrameWidth * percent / 100.f, 104.f + 17.f * k - 4.f, 60, 13);
    number->gameObject()->SetActive(true);
  }

  if (LastChar == 27 || LastChar == 13) OnGlompChartFinishedClick();
}

void GameManager::FitChartFrame() {
  eng::GameObject* screenObject = GlompChartScreen.get();
  eng::GameObject* frame = GlompChartFrame.get();
  if (screenObject == nullptr || frame == nullptr) return;
  // The frame keeps its 4:3 shape inside the screen, centred.
  const eng::Rect area = screenObject->rectTransform()->rect();
  float w = area.width, h = area.width * kFrameHeight / kFrameWidth;
  if (h > area.height) {
    h = area.height;
    w = area.height * kFrameWidth / kFrameHeight;
  }
  eng::RectTransform* rect = frame->rectTransform();
  rect->anchorMin({0.5f, 0.5f});
  rect->anchorMax({0.5f, 0.5f});
  rect->anchoredPosition({0, 0});
  rect->sizeDelta({w, h});
}

void GameManager::OnGlompChartFinishedClick() {
  PlayClick();
  Show(GlompChartScreen, false);
  SetModeToOldMode();
  MouseClick = false;
  LastChar = 0;
}
