/*
 * Plays the poem screen: an animated show of balls or robots with a title and four lines of text
 * that appear one after another. DoPoem is called again and again, with the controller's
 * TitleDelay as the clock. At 0 it builds the scene objects, starts the song and draws the show
 * type; each call then draws the pieces for the current time and moves the clock on. The piece
 * positions are pure functions of time, so no movement state is kept except the robots' leg turn.
 */
#include "flow/PoemShow.h"

#include <cmath>
#include <cstdint>

#include "board/DrawRobotMeshes.h"
#include "board/DrawingRoutines.h"
#include "board/GlompSprite_Draw.h"
#include "board/Timing.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "foundation/GLProjection.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/RandomGenerator.h"
#include "platform/core/Format.h"
#include "platform/engine/RectTransform.h"

namespace {

std::unique_ptr<PoemShow>& Slot() {
  static std::unique_ptr<PoemShow> instance;
  return instance;
}

// Cut toward zero, as a whole number wide enough for a timer that grows without bound.
std::int64_t Whole(double v) { return static_cast<std::int64_t>(v); }
// Cuts to a whole number, then takes its parity to alternate between two poses: 2.7 gives 0 and
// 3.2 gives 1.
int Mod2(double v) { return static_cast<int>(Whole(v) % 2); }

// The closed path of the frame-path show: 24 points around the frame's centre.
struct PathPoint {
  float x, y;
};
// Eight steps of 50 and four of 75 along each pair of sides make the 24 points. The last point
// lies one step from the first, so the index can wrap without a jump.
constexpr std::array<PathPoint, 24> kLandscapePath{{
    {-200, -150}, {-150, -150}, {-100, -150}, {-50, -150}, {0, -150}, {50, -150}, {100, -150}, {150, -150},
    {200, -150},  {200, -75},   {200, 0},     {200, 75},   {200, 150}, {150, 150}, {100, 150}, {50, 150},
    {0, 150},     {-50, 150},   {-100, 150},  {-150, 150}, {-200, 150}, {-200, 75}, {-200, 0}, {-200, -75},
}};
// Runs round the square the opposite way from the landscape path: its first steps change y, not x.
constexpr std::array<PathPoint, 24> kPortraitPath{{
    {-150, -150},  {-150, -112.5f}, {-150, -75},     {-150, -37.5f}, {-150, 0},      {-150, 37.5f},
    {-150, 75},    {-150, 112.5f},  {-150, 150},     {-75, 150},     {0, 150},       {75, 150},
    {150, 150},    {150, 112.5f},   {150, 75},       {150, 37.5f},   {150, 0},       {150, -37.5f},
    {150, -75},    {150, -112.5f},  {150, -150},     {75, -150},     {0, -150},      {-75, -150},
}};

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text(text);
}
void Colour(const eng::Ref<eng::Text>& label, eng::Color c) {
  if (eng::Text* t = label.get()) t->color = c;
}
void ShowText(const eng::Ref<eng::Text>& label, bool show) {
  if (eng::Text* t = label.get()) t->gameObject()->SetActive(show);
}

}  // namespace

PoemShow& PoemShow::Instance() {
  std::unique_ptr<PoemShow>& slot = Slot();
  if (!slot) slot.reset(new PoemShow());
  return *slot;
}

void PoemShow::setAsNull() { Slot().reset(); }

// Needs no controller or container: the sprites start empty, and the robots get their parent later
// in EnsureSceneObjects.
PoemShow::PoemShow() {
  PoemText[kAllPuzzlesPoem] = {"Fifty puzzles stood in line,", "and you have cleared them, every one;",
                               "the glomps all dance, the robots shine:", "your Puzzle quest is truly done!"};
  for (GlompSprite& sprite : regSprites) sprite.type = GLOMP_EMPTY;
  for (auto& robot : GenericRobot) {
    robot = std::make_unique<Robot>();
    robot->x = 0;
    robot->y = 0;
    robot->orderLayerName = DrawingRoutines::LAYER_NAME_BONUS;
  }
}

// The container the objects were built under is remembered, so a later show reuses them and a
// different container gets them built anew. Without a container nothing is built.
void PoemShow::EnsureSceneObjects(GameManager& gm) {
  eng::GameObject* container = gm.PoemTexts.get();
  if (container == nullptr || builtUnder_.get() == container) return;
  builtUnder_ = container;
  for (int i = 0; i < kRegSprites; ++i)
    GlompSpriteDrawing::InitGlompFromTemplate(regSprites[i], plat::Format("regSprite_{0}", i), container->transform(),
                                              {0, 0, 0}, false);
  for (auto& robot : GenericRobot)
    RobotDrawing::SetProjectionAndParent(*robot, GLProjection::GL_400_300_SIZE_SCALED_CANVAS, container->transform());
}

// Clears what the last show left behind. Going from the 24-ball show to an 8-ball one would
// otherwise leave 16 balls standing. A sprite without scene objects is skipped.
void PoemShow::DeactivateSprites() {
  for (GlompSprite& sprite : regSprites) {
    if (GlompSpriteObjects* objects = GlompSpriteDrawing::Find(&sprite))
      if (eng::GameObject* ball = objects->instGlomp.get()) ball->SetActive(false);
  }
  for (auto& robot : GenericRobot) robot->SetActive(false);
}

// Show 2 has one ball for each path point. The robot show also falls to the default, but it draws
// no balls, so the count has no effect there.
int PoemShow::BallCountFor(int show) {
  switch (show) {
    case 2:
      return 24;
    case 4:
      return 16;
    default:
      return 8;
  }
}

// Works out one ball's place, turn, size, kind and pose from the time alone. Coordinates are for a
// canvas 400 by 300 in landscape and 300 wide in portrait.
PoemShow::Piece PoemShow::BallPiece(int show, int i, float T, bool landscape, float p) {
  Piece piece;
  const float fi = static_cast<float>(i);
  switch (show) {
    case 1: {
      // 0.7854 is an eighth of a full turn, so eight balls stand evenly round an ellipse. At T = 0
      // in landscape ball 0 is at (350, 150) and ball 2 at about (200, 250).
      const float a = 0.7854f * fi + 0.02f * T;
      piece.x = landscape ? 200 + 150 * std::cos(a) : 150 + 100 * std::cos(a);
      piece.y = landscape ? 150 + 100 * std::sin(a) : 200 + 150 * std::sin(a);
      piece.angle = 180 * std::sin(0.03f * T + fi);
      piece.scale = 30 + 10 * std::sin(0.03f * T + fi);
      piece.kind = i % 8;
      piece.pose = Mod2((T + fi) * 0.1);
      break;
    }
    case 2: {
      // One path step takes 10 time units: the whole part picks the point and the rest slides
      // towards the next. At T = 25 ball 23 has n = 2 and f = 0.5, so j = 1 and k = 2. In
      // landscape X is then -125, which puts the ball at x = 100, y = 55.
      const double steps = 0.1 * static_cast<double>(T);
      const std::int64_t n = Whole(steps);
      const float f = static_cast<float>(steps - static_cast<double>(n));
      const auto& path = landscape ? kLandscapePath : kPortraitPath;
      const int j = static_cast<int>((i + n) % 24), k = (j + 1) % 24;
      const float X = path[j].x + (path[k].x - path[j].x) * f;
      const float Y = path[j].y + (path[k].y - path[j].y) * f;
      piece.x = (landscape ? 200 : 150) + 0.8f * X;
      piece.y = 160 + 0.7f * Y;
      piece.angle = 5 * fi - 7.2f * T;
      piece.scale = 20 + 5 * std::sin(0.03f * T);
      piece.kind = i % 8;
      piece.pose = Mod2((T + fi) * 0.1);
      break;
    }
    case 3: {
      // The spacing is a seventh of the row's length, 200 in landscape and 150 in portrait, so
      // ball 7 rests exactly at x = 300 or 250.
      const float d = landscape ? 28.571428f : 21.428572f;
      piece.x = 100 + d * fi;
      piece.y = 200;
      piece.angle = 0;
      // The sign of the swing picks the end ball that moves: ball 0 while negative, ball 7
      // otherwise. At swing 0 the moving ball is back in the row at y = 200, so the change of
      // sides shows no jump.
      const float swing = std::sin(0.2f * T);
      const float a = 1.57f * std::fabs(swing);
      if (swing < 0) {
        if (i == 0) {
          piece.x = 100 - 50 * std::sin(a);
          piece.y = 150 + 50 * std::cos(a);
          piece.angle = 60 * std::sin(a);
        }
      } else if (i == 7) {
        piece.x = (landscape ? 300 : 250) + 50 * std::sin(a);
        piece.y = 150 + 50 * std::cos(a);
        piece.angle = -60 * std::sin(a);
      }
      // Centres the portrait row on x = 150: 3.5 spacings are 75, so the resting balls run from 75
      // to 225.
      if (!landscape) piece.x = piece.x - 100 + 150 - 3.5f * d;
      piece.scale = d;
      piece.kind = i;
      piece.pose = Mod2(0.125 * fi + 0.07 * static_cast<double>(T));
      break;
    }
    case 4:
      // Sixteen balls span 50 to 350 in landscape and 37.5 to 262.5 in portrait, both centred on
      // the canvas. The phase of one radian per ball turns the up-and-down motion into a wave.
      piece.x = landscape ? 50 + 20 * fi : 37.5f + 15 * fi;
      piece.y = 150 + 90 * std::cos(0.05f * T + fi);
      piece.angle = 30 * std::cos(0.1f * T + fi);
      piece.scale = landscape ? 30 : 22.5f;
      piece.kind = i % 8;
      piece.pose = Mod2(0.125 * fi + 0.07 * static_cast<double>(T));
      break;
    default:
      break;
  }
  // Applied after the switch so that it shifts all shows alike in portrait.
  if (!landscape) piece.y -= p;
  return piece;
}

// Gives the first robot's place and the facing of the whole line, which walks out and back. In
// landscape a cycle is 200 units: c = 99 gives x0 = 149, c = 100 gives 150 with the scale turned
// negative, and c = 199 gives 51. The portrait walk is shorter, with a cycle of 71.
PoemShow::RobotLine PoemShow::RobotLead(float T, bool landscape, float p) {
  RobotLine line;
  const std::int64_t whole = Whole(T);
  if (landscape) {
    const int c = static_cast<int>(whole % 200);
    line.scaleX = c <= 99 ? 20.0f : -20.0f;
    line.x0 = c <= 99 ? static_cast<float>(c) + 50 : 250 - static_cast<float>(c);
    line.y = 205;
  } else {
    const int c = static_cast<int>(whole % 71);
    line.scaleX = c <= 34 ? 20.0f : -20.0f;
    line.x0 = c <= 34 ? static_cast<float>(c) + 28.6f : 99.8f - static_cast<float>(c);
    line.y = 205 - p;
  }
  return line;
}

void PoemShow::RunPoemShow(GameManager& gm) {
  const bool landscape = DrawingRoutines::Instance().Landscape;
  const float T = gm.TitleDelay;
  // Half the screen's height in units of a canvas 300 wide: 1080 by 1920 gives about 266.7. The
  // check keeps a zero width from being divided by.
  const float p = gm.resolution_x > 0 ? 0.5f * gm.resolution_y * 300 / gm.resolution_x : 0;
  MeshGLCoordinateStack& stack = MeshGLCoordinateStack::Instance();
  if (ShowType >= 1 && ShowType <= 4) {
    for (int i = 0; i < NumRegSprites && i < kRegSprites; ++i) {
      const Piece piece = BallPiece(ShowType, i, T, landscape, p);
      // The push and pop keep one ball's transform from carrying over to the next. The draw call
      // takes the summed position, scale and turn from the stack, so it must come before the pop.
      stack.glPushMatrix();
      stack.glTranslatef(piece.x, piece.y, 0);
      stack.glRotatef(piece.angle, 0, 0, 1);
      stack.glScalef(piece.scale, piece.scale, 1);
      DrawingRoutines::Instance().DrawGlomp(static_cast<GlompType>(piece.kind), piece.pose, &regSprites[i],
                                            stack.currentPosition.x, stack.currentPosition.y, stack.currentScale.x,
                                            stack.currentRotation.z, false);
      stack.glPopMatrix();
    }
    return;
  }
  if (ShowType != 5) return;
  const RobotLine line = RobotLead(T, landscape, p);
  const float tf = Timing::Instance().timefactor;
  for (int j = 0; j < kRobots; ++j) {
    Robot& robot = *GenericRobot[j];
    stack.glPushMatrix();
    stack.glTranslatef(line.x0 + 28.6f * static_cast<float>(j), line.y, 0);
    // The walking action stays the same both ways; a negative x scale mirrors the robot for the
    // way back.
    stack.glScalef(line.scaleX, 20, 1);
    robot.action = Robot::ROBOT_RIGHT;
    robot.ResetDrawMeshFlags();
    robot.SetActive(true);
    robot.Draw();
    // One counter serves the whole line and grows with each robot, so neighbours are slightly out
    // of step.
    legRotaion += 0.015f * tf;
    robot.legrotate = legRotaion;
    stack.glPopMatrix();
  }
}

// The caller must set TitleDelay to 0 to begin a show, as that value alone triggers the setup.
void PoemShow::DoPoem(GameManager& gm) {
  DrawingRoutines& drawing = DrawingRoutines::Instance();
  if (gm.TitleDelay == 0) {
    EnsureSceneObjects(gm);
    DeactivateSprites();
    if (AudioManager* audio = AudioManager::Instance()) AudioClipExtension::Play2D(audio->PoemSong);
    if (gm.poemType == POEM_50) gm.PoemNumber = kAllPuzzlesPoem;
    // One draw of the game's generator; a game started by number reseeds it anyway.
    ShowType = RandomGenerator::NewRand() % 5 + 1;
    NumRegSprites = BallCountFor(ShowType);
  }
  drawing.ShowPlayFieldObjects(false);
  drawing.ShowTextEntryObjects(false);
  drawing.ShowMenuObjects(false);
  drawing.ShowPoemObjectsContainer(true);
  RunPoemShow(gm);

  const eng::Color blue{0.3f, 0.3f, 1, 1};
  Colour(gm.PoemTitleLabel, blue);
  Colour(gm.PoemTitleLabel1, blue);
  Colour(gm.PoemTitleLabel2, blue);
  SetText(gm.PoemTitleLabel, TITLE_ALL_PUZZLES);
  ShowText(gm.PoemTitleLabel, true);

  // The clock moves after the pieces are drawn, so the first picture is the one for time 0.
  gm.TitleDelay += Timing::Instance().timefactor;
  // A number outside the table falls back to the all-puzzles poem, which keeps the lookup below
  // within bounds.
  const int poem = gm.PoemNumber >= 0 && gm.PoemNumber < kPoems ? gm.PoemNumber : kAllPuzzlesPoem;
  const std::array<eng::Ref<eng::Text>*, kLines> lines{&gm.PoemLine1, &gm.PoemLine2, &gm.PoemLine3, &gm.PoemLine4};
  for (int k = 1; k <= kLines; ++k) {
    eng::Text* line = lines[k - 1]->get();
    // Line k waits until the clock has passed 50 times k: at 120 the first two lines are on, and
    // the fourth follows after 200. Lines are only switched on here, never off.
    if (line == nullptr || !(gm.TitleDelay > 50.0f * static_cast<float>(k))) continue;
    line->color = eng::Color{1, 1, 0.3f, 1};
    line->text(PoemText[poem][k - 1]);
    // The size is set again on each call, so a line follows a change of orientation during the
    // show.
    if (eng::RectTransform* rt = line->rectTransform()) rt->sizeDelta({gm.PoemLineWidth(drawing.Landscape), gm.PoemLineHeight()});
    line->gameObject()->SetActive(true);
  }
  if (eng::Button* dismiss = gm.PoemDismissButton.get()) dismiss->gameObject()->SetActive(true);
}
