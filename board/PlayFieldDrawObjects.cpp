/*
 * Creates the scene objects the play field is drawn with and connects the drawing, layout and
 * level label code to them. Build drops the previous set, creates a new one under a single root,
 * fills the hook tables, installs the ball, robot and explosion drawing and finally fits
 * everything to the safe area. The hooks that reach these objects ask Current() at each call
 * instead of keeping a pointer, so they find nothing once Drop has run. The sprite look-ups are
 * static and outlast any one set of objects.
 */
#include "board/PlayFieldDrawObjects.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "board/CameraSizeHandle.h"
#include "board/DrawingRoutines.h"
#include "board/GameBoardUIElementCanvas.h"
#include "board/GlompDecorations.h"
#include "board/GameBoard.h"
#include "board/GlompSprite.h"
#include "board/GlompSprite_Draw.h"
#include "board/LoadLevs.h"
#include "board/DrawKaboomMeshes.h"
#include "board/DrawRobotMeshes.h"
#include "content/EngineAssets.h"
#include "content/PictureLibrary.h"
#include "foundation/MeshGLDraw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Screen.h"

namespace {

// A plain pointer to the object that Owned() holds. The two change together in Build and Drop, and
// Drop clears this one first, so Current() does not return an object being deleted.
PlayFieldDrawObjects*& CurrentSlot() {
  static PlayFieldDrawObjects* current = nullptr;
  return current;
}
std::unique_ptr<PlayFieldDrawObjects>& Owned() {
  static std::unique_ptr<PlayFieldDrawObjects> owned;
  return owned;
}

// A canvas seen through the main camera at one unit per safe-area pixel.
eng::GameObject* MakeCameraCanvas(const std::string& name, eng::Transform* parent, eng::Camera* camera,
                                  const std::string& layer, int order) {
  eng::GameObject* g = eng::GameObject::CreateUI(name, parent);
  auto* canvas = g->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->sortingLayerName = layer;
  canvas->sortingOrder = order;
  return g;
}

enum class Anchor { Centre, TopLeft };

// Both anchors are the same point and the size starts at zero, so the rectangle covers nothing
// until sizeDelta is set. The pivot decides which point of the rectangle its position refers to.
eng::GameObject* MakeRect(const std::string& name, eng::GameObject* parent, Anchor anchor, eng::Vector2 pivot) {
  eng::GameObject* g = eng::GameObject::CreateUI(name, parent->transform());
  eng::RectTransform* rt = g->rectTransform();
  const eng::Vector2 a = anchor == Anchor::Centre ? eng::Vector2{0.5f, 0.5f} : eng::Vector2{0, 1};
  rt->anchorMin(a);
  rt->anchorMax(a);
  rt->pivot(pivot);
  rt->sizeDelta({0, 0});
  return g;
}

eng::RawImage* MakeTiled(const std::string& name, eng::GameObject* parent, const std::string& picture) {
  eng::GameObject* g = MakeRect(name, parent, Anchor::Centre, {0, 1});
  auto* image = g->AddComponent<eng::RawImage>();
  // The texture is taken directly and not through SpriteFor, so an installed ball set has no say
  // in these pictures.
  image->texture = content::TextureFor(picture);
  image->raycastTarget = false;
  return image;
}

eng::Image* MakeImage(const std::string& name, eng::GameObject* parent, const std::string& picture, Anchor anchor,
                      eng::Vector2 pivot) {
  eng::GameObject* g = MakeRect(name, parent, anchor, pivot);
  auto* image = g->AddComponent<eng::Image>();
  image->sprite = PlayFieldDrawObjects::SpriteFor(picture);
  image->raycastTarget = false;
  return image;
}

eng::Image* MakePlain(const std::string& name, eng::GameObject* parent, eng::Color color) {
  // For the empty picture name SpriteFor returns null, which leaves the image with nothing but its
  // colour.
  eng::Image* image = MakeImage(name, parent, "", Anchor::TopLeft, {0, 1});
  image->color = color;
  return image;
}

eng::Text* MakeText(const std::string& name, eng::GameObject* parent, const std::string& text) {
  eng::GameObject* g = MakeRect(name, parent, Anchor::TopLeft, {0, 1});
  auto* label = g->AddComponent<eng::Text>();
  label->text(text);
  label->raycastTarget = false;
  label->wrap = false;
  // Markup is off by default, so text appears as written; Build turns it on for LevelLabel, whose
  // text carries size and colour tags.
  label->supportRichText = false;
  return label;
}

}  // namespace

// Looks in the installed ball set first, then among the sprites made earlier, and creates one from
// the texture last. Null means an empty name or a picture with no texture yet; the failure is not
// stored, so a later call tries again.
std::shared_ptr<eng::Sprite> PlayFieldDrawObjects::SpriteFor(const std::string& pictureName) {
  static std::map<std::string, std::shared_ptr<eng::Sprite>> sprites;
  if (pictureName.empty()) return nullptr;
  // A ball set in use draws the characters and the skull with its own pictures.
  if (const GameBoard* board = GameBoard::Board(); board && board->characterImages.installed) {
    // The ball set's sprite is returned without entering the map, so the map's own entry for the
    // name is not replaced by it.
    if (auto installed = board->characterImages.ForPictureName(pictureName)) return installed;
  }
  if (auto it = sprites.find(pictureName); it != sprites.end()) return it->second;
  std::shared_ptr<eng::Texture> texture = content::TextureFor(pictureName);
  if (!texture) return nullptr;
  auto sprite = eng::Sprite::Create(pictureName, texture);
  sprites[pictureName] = sprite;
  return sprite;
}

// Returns a pointer to a stored sprite instead of a copy, which spares a reference count change
// for each ball. Null means the kind has no picture name; a pointer to an empty sprite means it
// has a name but its picture is not available yet, so callers have to test both.
const std::shared_ptr<eng::Sprite>* PlayFieldDrawObjects::SpriteForGlomp(int kind, int pose) {
  // Every glomp on the board asks on every frame; by kind and pose the answer is a look-up.
  struct Slot {
    bool known = false;
    bool named = false;
    std::shared_ptr<eng::Sprite> sprite;
  };
  constexpr int kKinds = 32;
  static std::array<Slot, kKinds * 2> slots;
  if (const GameBoard* board = GameBoard::Board(); board && board->characterImages.installed) {
    // An empty field in the ball set falls through to the ordinary picture.
    if (const auto* field = board->characterImages.Field(kind, pose); field && *field) return field;
  }
  if (kind < 0 || kind >= kKinds) {
    // Kinds outside the table share this one sprite. The next such call overwrites it, so a result
    // has to be used before another is asked for.
    static std::shared_ptr<eng::Sprite> other;
    const std::string name = content::GlompPictureName(kind, pose);
    if (name.empty()) return nullptr;
    other = SpriteFor(name);
    return &other;
  }
  // Each kind has two slots, one for pose 0 and one for any other pose: kind 3 uses 6 and 7, and
  // kind 31 uses 62 and 63, the end of the table.
  Slot& slot = slots[static_cast<std::size_t>(kind * 2 + (pose != 0 ? 1 : 0))];
  if (!slot.known) {
    const std::string name = content::GlompPictureName(kind, pose);
    // A kind without a picture name is remembered as such, so the name is not built again on later
    // frames.
    slot.named = !name.empty();
    slot.sprite = slot.named ? SpriteFor(name) : nullptr;
    // A picture not drawn yet is asked for again next time, as SpriteFor does.
    slot.known = !slot.named || slot.sprite != nullptr;
  }
  return slot.named ? &slot.sprite : nullptr;
}

PlayFieldDrawObjects* PlayFieldDrawObjects::Current() { return CurrentSlot(); }

// Takes down the scene objects and everything that points into them. It also works when nothing
// has been built, which Build relies on by calling it first. The root is destroyed before its
// owner goes, because the pointer to it is kept there.
void PlayFieldDrawObjects::Drop() {
  if (PlayFieldDrawObjects* current = CurrentSlot()) {
    if (eng::GameObject* root = current->Root.get()) eng::Destroy(root);
  }
  CurrentSlot() = nullptr;
  Owned().reset();
  GlompSpriteDrawing::Forget();
  // The drawing's own meshes lived in the scene that goes with these objects.
  DrawingRoutines& dr = DrawingRoutines::Instance();
  dr.wallRimMesh = nullptr;
  dr.grayEdgesAroundDangerParts = nullptr;
  // The flag has to go with the pointer, otherwise it would report a mesh that no longer exists.
  dr.grayEdgesAroundDangerPartsCreated = false;
  RobotDrawing::Forget();
  KaboomDrawing::Forget();
  // The mesh hooks are emptied here. The layout and label hooks stay installed, which is why those
  // that use these objects check Current() for null.
  MeshGLDraw::SceneHooks() = MeshGLDraw::Scene{};
}

eng::Rect PlayFieldDrawObjects::SafeArea() { return CameraSizeHandle::GetSafeArea(); }

// Builds one ball as a root with three children: the picture, the transport box and the spokes.
// The decorations component on the root keeps references to them, so later code need not search by
// name. Box and spokes start hidden. Without a GlompContainer the ball is created with no parent.
eng::GameObject* PlayFieldDrawObjects::MakeBall(const std::string& name) {
  eng::GameObject* root = eng::GameObject::Create(name, GlompContainer ? GlompContainer->transform() : nullptr);
  auto* decorations = root->AddComponent<GlompDecorations>();
  eng::GameObject* picture = eng::GameObject::Create("s_" + name, root->transform());
  auto* renderer = picture->AddComponent<eng::SpriteRenderer>();
  renderer->sortingLayerName = DrawingRoutines::LAYER_NAME_GAME;
  renderer->size({1, 1});
  decorations->Glomp = renderer;
  eng::GameObject* box = eng::GameObject::Create("BoxAroundTransportingGlomp", root->transform());
  box->SetActive(false);
  decorations->BoxAroundTransportingGlomp = box;
  eng::GameObject* spokes = eng::GameObject::Create("spokes", root->transform());
  spokes->SetActive(false);
  decorations->spokes = spokes;
  return root;
}

void PlayFieldDrawObjects::FitToSafeArea() {
  CameraSizeHandle::ResizeCamera(MainCamera);
  // The container is scaled by one over the glomp size, so that lengths given in pixels inside it
  // come out in glomp units: at 80 pixels the scale is 0.0125, and 80 pixels measure 1. A size of
  // zero or less gives scale 1 and avoids the division.
  const float px = DrawingRoutines::Instance().GLOMP_SIZE_IN_PIXELS();
  if (eng::GameObject* container = GlompContainer.get())
    container->transform()->localScale({px > 0 ? 1 / px : 1, px > 0 ? 1 / px : 1, 1});
}

// The returned reference, and the objects behind it, are good until the next Build or Drop.
// Callers that keep something longer should go through Current().
PlayFieldDrawObjects& PlayFieldDrawObjects::Build() {
  Drop();
  Owned() = std::make_unique<PlayFieldDrawObjects>();
  PlayFieldDrawObjects& o = *Owned();
  // Current() answers from here on, although the members are still being filled; code called
  // during the build may find some of them null.
  CurrentSlot() = &o;

  eng::GameObject* root = eng::GameObject::Create("PlayField");
  o.Root = root;
  eng::GameObject* cameraObject = eng::GameObject::Create("MainCamera", root->transform());
  cameraObject->tag("MainCamera");
  cameraObject->transform()->position({0, 0, -10});
  o.MainCamera = cameraObject->AddComponent<eng::Camera>();
  o.MainCamera->backgroundColor = eng::Color::Black();
  // Renders into the safe area only, from its start; the re-layout fits it again.
  cameraObject->AddComponent<CameraSizeHandle>();

  eng::GameObject* container = eng::GameObject::Create("GlompContainer", root->transform());
  o.GlompContainer = container;

  // Above the danger-bar bevel mesh (order 0 of the same layer), which only frames the
  // bar's plate and would otherwise lie over the field in portrait.
  eng::GameObject* bg = MakeCameraCanvas("PlayFieldContainerBgCanvas", root->transform(), o.MainCamera,
                                         DrawingRoutines::LAYER_NAME_BACKGROUND, 1);
  o.PlayFieldContainerBgCanvas = bg;
  o.FieldBackground = MakeTiled("FieldBackground", bg, "Background0");
  o.DarkBricks = MakeTiled("DarkBricks", bg, "DarkBricks");
  o.Platform = MakeTiled("Platform", bg, "Platform");
  o.Bricks = MakeTiled("Bricks", bg, "Bricks");
  o.HoriBar = MakeTiled("HoriBar", bg, "HoriBar");
  o.BottomHoriBar = MakeTiled("BottomHoriBar", bg, "BottomHoriBar");
  o.LeftVertBar = MakeTiled("LeftVertBar", bg, "LeftVertBar");
  o.RightVertBar = MakeTiled("RightVertBar", bg, "RightVertBar");
  o.LeftCornerBox = MakeImage("LeftCornerBox", bg, "LeftCornerBox", Anchor::Centre, {0, 1});
  o.RightCornerBox = MakeImage("RightCornerBox", bg, "RightCornerBox", Anchor::Centre, {0, 1});
  o.BottomLeftCornerBox = MakeImage("BottomLeftCornerBox", bg, "BottomLeftCornerBox", Anchor::Centre, {0, 1});
  o.BottomRightCornerBox = MakeImage("BottomRightCornerBox", bg, "BottomRightCornerBox", Anchor::Centre, {0, 1});
  // The rim is an empty, hidden object at first; no picture or mesh is attached to it here.
  eng::GameObject* rim = eng::GameObject::Create("WallRim", bg->transform());
  rim->SetActive(false);
  o.WallRim = rim;
  o.DangerGrayBackRT = MakePlain("DangerGrayBackRT", bg, {0.45f, 0.45f, 0.5f, 1});
  o.DangerEmptyBarRT = MakePlain("DangerEmptyBarRT", bg, {0.08f, 0.08f, 0.1f, 1});
  o.DangerBarCounterFullRT = MakeImage("DangerBarCounterFullRT", bg, "DangerBarCounterFullRT", Anchor::TopLeft, {0, 1});
  // The title's position is its centre: centred above the landscape plate, and across the
  // free end of the turned portrait plate, which it then fills from edge to edge.
  o.DangerTitlePortrait = SpriteFor("DangerTitlePortrait");
  // Both title pictures are held, so a change of orientation can swap the sprite on the one title
  // image, which starts with the landscape version.
  o.DangerTitleLandscape = SpriteFor("DangerTitleLandscape");
  o.DangerTitleRT = MakeImage("DangerTitleRT", bg, "DangerTitleLandscape", Anchor::TopLeft, {0.5f, 0.5f});

  // The gun lies over the field and under the balls.
  eng::GameObject* game = MakeCameraCanvas("PlayFieldContainerGameCanvas", root->transform(), o.MainCamera,
                                           DrawingRoutines::LAYER_NAME_GAME, -1);
  o.PlayFieldContainerGameCanvas = game;
  o.GunBase = MakeImage("GunBase", game, "GunBase", Anchor::Centre, {0.5f, 0.5f});
  o.GunPart1 = MakeImage("GunPart1", game, "GunPart1", Anchor::Centre, {0.5f, 0.5f});
  o.GunPart2 = MakeImage("GunPart2", game, "GunPart2", Anchor::Centre, {0.5f, 0.5f});
  o.GunPart3 = MakeImage("GunPart3", game, "GunPart3", Anchor::Centre, {0.5f, 0.5f});
  o.shootertip = MakeImage("shootertip", game, "shootertip", Anchor::Centre, {0.5f, 0.5f});
  for (int i = 0; i < 3; ++i)
    o.Gunstar[i] = MakeImage("Gunstar" + std::to_string(i), game, "Gunstar", Anchor::Centre, {0.5f, 0.5f});
  // MakeImage leaves a size of zero, which would show nothing, so the gun parts get a unit square,
  // and the stars below do too.
  for (eng::Image* gun : {o.GunBase, o.GunPart1, o.GunPart2, o.GunPart3, o.shootertip})
    gun->rectTransform()->sizeDelta({1, 1});
  for (eng::Image* star : o.Gunstar) star->rectTransform()->sizeDelta({1, 1});

  // Three images, matching the three orbiters in each row of KaboomSprite::Orb. They hang from the
  // root and not from GlompContainer, so the container's scale does not apply to them.
  for (int j = 0; j < 3; ++j) {
    eng::GameObject* orbiter = eng::GameObject::Create("Orbiter" + std::to_string(j), root->transform());
    auto* renderer = orbiter->AddComponent<eng::SpriteRenderer>();
    renderer->sprite = SpriteFor("Orbiter" + std::to_string(j));
    renderer->size({0.4f, 0.4f});
    renderer->sortingLayerName = DrawingRoutines::LAYER_NAME_GAME;
    renderer->sortingOrder = 3;
    orbiter->SetActive(false);
    o.Orbiter[j] = renderer;
  }

  // The count matches KaboomSprite::kFlames, one image for each entry of erad, and has to change
  // with it. Order 4 puts the flames above the orbiters, which have order 3 in the same layer.
  for (int i = 0; i < 12; ++i) {
    eng::GameObject* flame = eng::GameObject::Create("Explosion" + std::to_string(i), root->transform());
    auto* renderer = flame->AddComponent<eng::SpriteRenderer>();
    renderer->sprite = SpriteFor("Explosion" + std::to_string(i));
    renderer->size({1, 1});
    renderer->sortingLayerName = DrawingRoutines::LAYER_NAME_GAME;
    renderer->sortingOrder = 4;
    flame->SetActive(false);
    o.Explosion[i] = renderer;
  }

  // The bonus screen lies above the play field; its texts above its boxes.
  eng::GameObject* bonus = MakeCameraCanvas("BonusCanvas", root->transform(), o.MainCamera,
                                            DrawingRoutines::LAYER_NAME_BONUS, -1000);
  o.BonusCanvas = bonus;
  eng::GameObject* bonusScreen = eng::GameObject::CreateUI("BonusScreen", bonus->transform());
  o.BonusScreen = bonusScreen;
  o.BlueBonusAwardBox = MakeImage("BlueBonusAwardBox", bonus, "BlueBonusAwardBox", Anchor::TopLeft, {0, 1});
  o.MaroonBonusAwardBox = MakeImage("MaroonBonusAwardBox", bonus, "MaroonBonusAwardBox", Anchor::TopLeft, {0, 1});
  eng::GameObject* line = eng::GameObject::Create("BonusScreenLine", bonus->transform());
  o.BonusScreenLine = line;
  eng::GameObject* bonusTexts = MakeCameraCanvas("BonusTexts", root->transform(), o.MainCamera,
                                                 DrawingRoutines::LAYER_NAME_BONUS, 10);
  o.BonusTexts = bonusTexts;
  o.BonusSign = MakeImage("BonusSign", bonusTexts, "BonusSign", Anchor::TopLeft, {0.5f, 0.5f});
  o.CompletionBonusLabel = MakeText("CompletionBonusLabel", bonusTexts, "Completion Bonus:");
  o.CompletionBonusText = MakeText("CompletionBonusText", bonusTexts, "1000");
  o.GlompsUsedLabel = MakeText("GlompsUsedLabel", bonusTexts, "Glomps Used:");
  o.GlompsUsedBonusText = MakeText("GlompsUsedBonusText", bonusTexts, "");
  o.GlompUseBonusLabel = MakeText("GlompUseBonusLabel", bonusTexts, "Glomp Use Bonus:");
  o.GlompUseBonusText = MakeText("GlompUseBonusText", bonusTexts, "");

  // These texts share the bonus layer; order 20 places them above the bonus texts at 10.
  eng::GameObject* texts = MakeCameraCanvas("GameTexts", root->transform(), o.MainCamera,
                                            DrawingRoutines::LAYER_NAME_BONUS, 20);
  o.GameTexts = texts;
  o.ScoreSign = MakeText("ScoreSign", texts, "Score: ");
  // The number sits in a rectangle of its own at offset (0, 0), so moving or hiding the rectangle
  // takes the text with it. The used count, the score increase and the level label are built the
  // same way.
  o.ScoreRect = MakeRect("ScoreRect", texts, Anchor::TopLeft, {0, 1})->rectTransform();
  o.ScoreText = MakeText("ScoreText", o.ScoreRect->gameObject(), "");
  o.ScoreText->rectTransform()->anchoredPosition({0, 0});
  o.GlompsUsedSign = MakeText("GlompsUsedSign", texts, "Glomps Used:");
  o.GlompsUsedRect = MakeRect("GlompsUsedRect", texts, Anchor::TopLeft, {0, 1})->rectTransform();
  o.GlompsUsedText = MakeText("GlompsUsedText", o.GlompsUsedRect->gameObject(), "");
  // Hidden from the start, like the score increase below; the sign next to it is not.
  o.GlompsUsedRect->gameObject()->SetActive(false);
  o.IncScoreRect = MakeRect("IncScoreRect", texts, Anchor::TopLeft, {0, 1})->rectTransform();
  o.IncScoreText = MakeText("IncScoreText", o.IncScoreRect->gameObject(), "");
  o.IncScoreRect->gameObject()->SetActive(false);
  o.LevelLabelContainer = MakeRect("LevelLabelContainer", texts, Anchor::TopLeft, {0, 1})->rectTransform();
  o.LevelLabel = MakeText("LevelLabel", o.LevelLabelContainer->gameObject(), "");
  o.LevelLabel->supportRichText = true;
  // The pale letters sit on the light grey platform: a dark outline keeps them readable.
  if (auto* outline = o.LevelLabel->gameObject()->AddComponent<eng::Outline>()) {
    outline->effectColor = {0, 0, 0, 0.85f};
    // One and a half units to the right and down.
    outline->effectDistance = {1.5f, -1.5f};
  }

  eng::GameObject* area = eng::GameObject::CreateUI("GameBoardAreaCanvas", root->transform());
  area->AddComponent<eng::Canvas>()->sortingOrder = 10;
  o.GameBoardAreaCanvas = area;
  // Makes an empty rectangle tied to one point of the area. For the four board spaces anchor and
  // pivot are the same point on an edge, so a size given later extends them inward from that edge.
  auto space = [&](const std::string& name, eng::Vector2 anchor, eng::Vector2 pivot) {
    eng::GameObject* g = eng::GameObject::CreateUI(name, area->transform());
    eng::RectTransform* rt = g->rectTransform();
    rt->anchorMin(anchor);
    rt->anchorMax(anchor);
    rt->pivot(pivot);
    rt->sizeDelta({0, 0});
    return rt;
  };
  o.leftBoardSpace = space("leftBoardSpace", {0, 0.5f}, {0, 0.5f});
  o.rightBoardSpace = space("rightBoardSpace", {1, 0.5f}, {1, 0.5f});
  o.topBoardSpace = space("topBoardSpace", {0.5f, 1}, {0.5f, 1});
  o.bottomBoardSpace = space("bottomBoardSpace", {0.5f, 0}, {0.5f, 0});
  // Here the pivot differs from the anchor: the bottom left corner sits at the middle of the
  // bottom edge, so the container extends to the right from there.
  o.gameButtonContainer = space("gameButtonContainer", {0.5f, 0}, {0, 0});

  // The ball sprites, the drawing layer and the layout reach these objects from here on.
  auto& mesh = MeshGLDraw::SceneHooks();
  // These functions capture nothing and read DrawingRoutines at each call, so a new ball size or a
  // turned device takes effect without installing them again.
  mesh.glompSizeInPixels = [] { return DrawingRoutines::Instance().GLOMP_SIZE_IN_PIXELS(); };
  mesh.glompYStretch = [] { return DrawingRoutines::Instance().GLOMP_Y_STRETCH(); };
  mesh.screenWidth = [] { return DrawingRoutines::SCREEN_WIDTH(); };
  mesh.screenHeight = [] { return DrawingRoutines::SCREEN_HEIGHT(); };
  mesh.landscape = [] { return DrawingRoutines::Instance().Landscape; };
  mesh.glXToWorldX = [](float x) { return DrawingRoutines::Instance().GLXToWorldXGlompUnits(x); };
  mesh.glYToWorldY = [](float y) { return DrawingRoutines::Instance().GLYToWorldYGlompUnits(y); };
  // Objects measured in glomp units go under GlompContainer, and those of any other projection
  // under the game canvas. Null is returned when no play field is built or the parent is gone.
  mesh.container = [](GLProjection projection) -> eng::Transform* {
    PlayFieldDrawObjects* current = Current();
    if (!current) return nullptr;
    eng::GameObject* parent = projection == GLProjection::GL_GLOMP_SIZE ? current->GlompContainer.get()
                                                                       : current->PlayFieldContainerGameCanvas.get();
    return parent ? parent->transform() : nullptr;
  };

  auto& layout = DrawingRoutines::SceneHooks();
  layout.safeArea = [] {
    const eng::Rect safe = SafeArea();
    return std::pair<float, float>{safe.width, safe.height};
  };
  // Does nothing without a camera, since a layout may run when no play field exists.
  layout.setCameraOrthographicSize = [](float size) {
    if (PlayFieldDrawObjects* current = Current(); current && current->MainCamera)
      current->MainCamera->orthographicSize = size;
  };
  layout.clearScreenForGamePlay = [] { DrawingRoutines::Instance().clearSreenForGamePlay(); };
  layout.setDangerBarOrientation = [](bool landscapeTitle, bool rotated) {
    DrawingRoutines::Instance().SetDangerBarOrientation(landscapeTitle, rotated);
  };
  layout.placeDangerBarObjects = [] { DrawingRoutines::Instance().PlaceDangerBarObjects(); };
  layout.setBoardCanvasDontStretch = [](bool v) { GameBoardUIElementCanvas::Instance().DontStretch(v); };
  layout.resizeBoardCanvas = [] {
    // The reference-unit factors follow the safe area at every layout: after a turn of the
    // device the landscape danger bar would otherwise be sized from the portrait screen.
    DrawingRoutines& dr = DrawingRoutines::Instance();
    dr.SCREEN_WIDTH_FACTOR = DrawingRoutines::SCREEN_WIDTH() / DrawingRoutines::REFERENCE_WIDTH;
    dr.SCREEN_HEIGHT_FACTOR = DrawingRoutines::SCREEN_HEIGHT() / DrawingRoutines::REFERENCE_HEIGHT;
    // The factors above do not depend on the scene objects, so they are updated even when there is
    // no play field; the camera and container are fitted just when there is one.
    if (PlayFieldDrawObjects* current = Current()) current->FitToSafeArea();
    GameBoardUIElementCanvas::Instance().ResizeCanvas();
  };
  // Needs a live board, as does removeAimer below; without one both do nothing.
  layout.initBallSprites = [](bool create) {
    if (GameBoard* board = GameBoard::Board()) GlompSpriteDrawing::InitBoardSprites(*board, create);
  };
  layout.removeAimer = [] {
    if (GameBoard* board = GameBoard::Board()) board->Aimer.removeAimer();
  };
  // This is the receiving end of LoadLevs::DrawLevelName. Just this slot is set, so hooks
  // installed by other code keep their values.
  LoadLevs::LevelHooks().setLevelLabel = [](const std::string& text) {
    if (PlayFieldDrawObjects* current = Current(); current && current->LevelLabel) current->LevelLabel->text(text);
  };
  // The counterparts of the Forget calls in Drop. They come after the hook tables are filled, so
  // the drawing code can already use them.
  GlompSpriteDrawing::Install();
  RobotDrawing::Install();
  KaboomDrawing::Install();
  // Comes last because it needs the camera and GlompContainer, both created above.
  o.FitToSafeArea();
  return o;
}
