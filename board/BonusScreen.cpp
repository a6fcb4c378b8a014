// The bonus screen after a won board, and the score signs of every play frame.
#include <algorithm>
#include <cmath>

#include "board/DrawingRoutines.h"
#include "board/GameBoard.h"
#include "board/LevelData.h"
#include "board/LoadLevs.h"
#include "board/PlayFieldDrawObjects.h"
#include "board/Timing.h"
#include "foundation/MeshGLCoordinateStack.h"
#include "foundation/MeshGLDraw.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"

namespace {

// The last position looked up in the puzzle order; moving past it ends the run of puzzles.
constexpr int kLastPuzzle = 49;

// The bonus box: d and e are its centre and c and b its half width and half height, in the 400 by
// 300 projection with y counted downwards. rx is the half width again, in units of the board's
// resolution.
struct BoxGeometry {
  float d, e, c, b, rx;
};

// In landscape the box is fixed, and 0.2425 is 97 / 400. In portrait it takes 0.35 of the width to
// each side and its top edge lies on the board's top. At 405 by 720 rx is 141.75 and b about 53.2;
// a board top 240 above the screen's centre gives e of about 103.2, so the box starts at 50, which
// is (360 - 240) * 300 / 720.
BoxGeometry Geometry(const GameBoard& board) {
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  if (dr.Landscape) return {158, 120, 97, 87.3f, 0.2425f * board.resolution_x};
  const float rx = 0.35f * board.resolution_x;
  const float H = board.resolution_y;
  const float y0 = dr.GLYToWorldYGlompUnits(0);
  const float S = dr.GLOMP_SIZE_IN_PIXELS();
  return {200, (H / 2 - (y0 * S - 0.9f * rx)) * 300 / H, 140, 0.9f * rx * 300 / H, rx};
}

// The slot is a reference to the draw objects' own pointer, and the result is stored back there,
// so the next frame hands in the mesh this one used.
MeshGLDraw* Bonus(MeshGLDraw*& slot, const std::string& name, int order, eng::GameObject* parent) {
  slot = MeshGLDraw::CreateIfNullResetIfExists(slot, name, GLProjection::GL_400_300_SIZE,
                                              DrawingRoutines::LAYER_NAME_BONUS, order,
                                              parent ? parent->transform() : nullptr);
  return slot;
}

struct Vertex {
  float x, y;
  eng::Color color;
};

// The count announced at the start is the number of vertices sent, and each colour goes ahead of
// its vertex. Alpha is not passed on.
void Primitive(MeshGLDraw& m, GLDrawType type, const std::vector<Vertex>& vertices) {
  m.glBegin(type, static_cast<int>(vertices.size()));
  for (const Vertex& v : vertices) {
    m.glColor3f(v.color.r, v.color.g, v.color.b);
    m.glVertex2f(v.x, v.y);
  }
  m.glEnd();
}

// A null component, or one without a rect transform, is skipped, so callers pass scene fields
// unchecked. A text also gets a font of 80 % of its height, at least 6: a height of 30 gives 24.
// Size zero serves for rects that only carry a position for their child.
void Place(eng::Component* c, BoardVec2 position, BoardVec2 size) {
  if (!c || !c->rectTransform()) return;
  c->rectTransform()->anchoredPosition({position.x, position.y});
  c->rectTransform()->sizeDelta({size.x, size.y});
  if (auto* text = dynamic_cast<eng::Text*>(c)) text->fontSize = std::max(6, static_cast<int>(size.y * 0.8f));
}

// Sets the state only when it differs, since this runs for the same objects frame after frame.
void Show(eng::Component* c, bool show) {
  if (c && c->gameObject() && c->gameObject()->activeSelf() != show) c->gameObject()->SetActive(show);
}

// A value first shown at timer T fades from magenta to cyan over the next 50 units.
eng::Color ValueColor(float T, float t) {
  if (t > T + 50) return {0.5f, 1, 1, 1};
  // k falls from 1 at T to 0 at T + 50. For T = 200 and t = 225 it is 0.5, which gives {1, 0.5,
  // 1}. At k = 0 the result equals the fixed colour above, so the fade ends without a jump.
  const float k = (T + 50 - t) / 50;
  return {k + 0.5f, 1 - k, 1, 1};
}

}  // namespace

// 100 for each glomp left, but never less than 100: 10 allowed and 7 used give 300, while 10 or
// more used give 100.
int GameBoard::GlompUseBonus() const { return std::max(100, (GlompsAllowed - GlompsUsed) * 100); }

// One step of the bonus screen. BonusTimer drives everything: up to 100 the box flies in, then the
// sign and the lines appear at their own thresholds, and the score is paid past 200 and 400 before
// the screen is left past 600. BonusStep records what has been paid, so no payment repeats.
// Drawing needs the scene's draw objects; the payments below do not.
void GameBoard::DoBonus() {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  DrawingRoutines& dr = DrawingRoutines::Instance();
  ShowingBonus = true;
  if (o) {
    if (eng::GameObject* screen = o->BonusScreen.get()) screen->SetActive(true);
  }
  const float tf = Timing::Instance().timefactor;
  BonusTimer += 1.5f * tf;
  // A click skips 100 units ahead and is used up here, so that it counts for one step only.
  if (MouseClick) {
    MouseClick = false;
    BonusTimer += 100;
  }
  // t is the animation's own clock, held at 100 once the box has arrived. Below 100 the timer gets
  // an extra tf, so the fly-in runs at 2.5 per unit of time factor and the rest at 1.5.
  float t = BonusTimer;
  if (t < 100) {
    BonusTimer += tf;
  } else {
    t = 100;
  }

  if (o) {
    const BoxGeometry g = Geometry(*this);
    const float c = g.c, b = g.b;
    eng::GameObject* parent = o->BonusScreen.get();
    auto& stack = MeshGLCoordinateStack::Instance();
    stack.glPushMatrix();
    stack.glTranslatef(0, 0, 1);

    stack.glPushMatrix();
    // The blue box comes from the right, turning and shrinking into place. At t = 60 it is 200
    // units off, turned by 40 and 1.8 times its size; at t = 100 all three terms have vanished.
    stack.glTranslatef(g.d + (100 - t) * 5, g.e, 0.1f);
    stack.glRotatef(100 - t, 0, 0, 1);
    const float blueScale = (100 - t) / 50 + 1;
    stack.glScalef(blueScale, blueScale, 1);
    // Two octagons, each with its own mesh slot. The inset pushes the corners outwards and also
    // shifts the shades, lighter on the left side and darker on the right.
    const float insets[2] = {0.07f, 0.14f};
    for (int i = 0; i < 2; ++i) {
      const float l = insets[i];
      const eng::Color c1{l, l, l + 0.3f, 1}, c2{l + 0.1f, l + 0.1f, 0.4f, 1}, c3{0.3f - l, 0.3f - l, 0.6f - l, 1},
          c4{0.2f - l, 0.2f - l, 0.5f - l, 1};
      Primitive(*Bonus(o->bonusBlueMeshes[i], plat::Format("bonusBlueMesh_{0}", i), -999, parent),
                GLDrawType::GL_POLYGON,
                {{-0.9f * c - l, b + l, c1}, {-c - l, 0.9f * b + l, c1}, {-c - l, -0.9f * b - l, c2},
                 {-0.9f * c - l, -b - l, c2}, {0.9f * c + l, -b - l, c3}, {c + l, -0.9f * b - l, c3},
                 {c + l, 0.9f * b + l, c4}, {0.9f * c + l, b + l, c4}});
    }
    stack.glPopMatrix();

    stack.glPushMatrix();
    stack.glTranslatef(g.d - (100 - t) * 2, g.e, 0.2f);
    stack.glRotatef(-(100 - t), 0, 0, 1);
    // The maroon panel enters from the left, turns the other way and grows from half size: t = 0
    // gives 0.5 and t = 100 gives 1.
    const float maroonScale = (t - 100) / 200 + 1;
    stack.glScalef(maroonScale, maroonScale, 3);
    std::vector<Vertex> maroon;
    // Both panels go into one list of eight vertices, which the quad type takes four at a time, so
    // the order of the corners within each group matters.
    for (float A : {0.07f, 0.14f}) {
      maroon.push_back({-0.9f * c - A, 0.9f * b + A, {A + 0.1f, 0, 0, 1}});
      maroon.push_back({-0.9f * c - A, -0.9f * b - A, {A + 0.2f, 0, 0, 1}});
      maroon.push_back({0.9f * c + A, -0.9f * b - A, {0.4f - A, 0.1f, 0.1f, 1}});
      maroon.push_back({0.9f * c + A, 0.9f * b + A, {0.3f - A, 0, 0, 1}});
    }
    Primitive(*Bonus(o->bonusMaroonMesh, "bonusMaroonMesh", -998, parent), GLDrawType::GL_QUADS, maroon);
    stack.glPopMatrix();

    // Tests the timer itself, because t stops at 100 and could never exceed it.
    if (BonusTimer > 100) {
      stack.glPushMatrix();
      stack.glTranslatef(g.d, g.e - 0.63f * b, 0.4f);
      const eng::Color blue{0, 0, 0.2f, 1}, dark{0, 0, 0.1f, 1}, pale{1, 1, 0.5f, 1};
      Primitive(*Bonus(o->bonusSignBackgroundBlueMesh, "bonusSignBackgroundBlueMesh", -996, parent),
                GLDrawType::GL_POLYGON,
                {{0.648f * c, -0.18f * b, blue}, {0.63f * c, -0.198f * b, blue}, {-0.63f * c, -0.198f * b, blue},
                 {-0.648f * c, -0.18f * b, blue}, {-0.648f * c, 0.18f * b, blue}, {-0.63f * c, 0.198f * b, blue},
                 {0.63f * c, 0.198f * b, dark}, {0.648f * c, 0.18f * b, dark}});
      // The pale polygon is larger than the blue one by 0.009 of c and of b on each side; what
      // reaches past the blue is the sign's border.
      stack.glTranslatef(0, 0, 0.01f);
      Primitive(*Bonus(o->BonusScreenLineMesh, "BonusScreenLineMesh", -997, parent), GLDrawType::GL_POLYGON,
                {{0.657f * c, -0.189f * b, pale}, {0.639f * c, -0.207f * b, pale}, {-0.639f * c, -0.207f * b, pale},
                 {-0.657f * c, -0.189f * b, pale}, {-0.657f * c, 0.189f * b, pale}, {-0.639f * c, 0.207f * b, pale},
                 {0.639f * c, 0.207f * b, pale}, {0.657f * c, 0.189f * b, pale}});
      stack.glPopMatrix();
      const float SW = DrawingRoutines::SCREEN_WIDTH(), SH = DrawingRoutines::SCREEN_HEIGHT();
      // Both forms keep the sign four times as wide as high. The landscape one scales by height
      // alone, so a wider screen does not stretch it.
      const BoardVec2 size = dr.Landscape ? BoardVec2{1.44f * c * SH / 300, 0.36f * c * SH / 300}
                                          : BoardVec2{1.6f * g.rx, 0.4f * g.rx};
      // Turns the 400 by 300 position into canvas units; y is negated because anchored positions
      // go down from the top.
      Place(o->BonusSign, {g.d * SW / 400, -(g.e - 0.612f * b) * SH / 300}, size);
      if (o->BonusSign) {
        // The scale swings between 0.65 and 0.75, one full swing in about 63 timer units.
        const float pulse = 0.7f + 0.05f * std::sin(0.1f * BonusTimer);
        o->BonusSign->transform()->localScale({pulse, pulse, 1});
      }
      Show(o->BonusSign, true);
    } else {
      Show(o->BonusSign, false);
    }
    stack.glPopMatrix();

    // The lines, one element at a time.
    struct Line {
      eng::Text* text;
      float from;
      std::string value;
      bool isValue;
      float x, y;
      int row;
    };
    // Each line shows once the timer is past its second value. The two bonus amounts appear at 200
    // and 400, the same thresholds at which the score is paid below, and the text 1000 must match
    // the amount added there.
    const Line lines[] = {
        {o->CompletionBonusLabel, 150, "Completion Bonus:", false, 20.5f, 32, 0},
        {o->CompletionBonusText, 200, "1000", true, 50.5f, 32, 0},
        {o->GlompsUsedLabel, 250, "Glomps Used:", false, 20.5f, 42, 1},
        {o->GlompsUsedBonusText, 300, plat::Format("{0:D}", GlompsUsed), true, 50.5f, 42, 1},
        {o->GlompUseBonusLabel, 350, "Glomp Use Bonus:", false, 20.5f, 52, 2},
        {o->GlompUseBonusText, 400, plat::Format("{0:D}", GlompUseBonus()), true, 50.5f, 52, 2},
    };
    for (const Line& line : lines) {
      if (!line.text) continue;
      const bool shown = BonusTimer > line.from;
      Show(line.text, shown);
      // A hidden line needs no text or place yet; it gets both in the step that first shows it.
      if (!shown) continue;
      line.text->text(line.value);
      line.text->color = line.isValue ? ValueColor(line.from, BonusTimer) : eng::Color{1, 1, 0.5f, 1};
      if (dr.Landscape) {
        Place(line.text, DrawingRoutines::PlotTextPosition(line.x, line.y), DrawingRoutines::TextSize(6, 30));
      } else {
        // The factors are 97ths of rx: for a half width of 97 the labels start 76 left of the
        // centre, the values 120 further right, and the rows are 30 apart with the first 24 above
        // the centre.
        const float labelX = g.d * resolution_x / 400 - 0.7835052f * g.rx;
        const float x = line.isValue ? labelX + 1.237113f * g.rx : labelX;
        const float y = -(g.e * resolution_y / 300 - 0.2474227f * g.rx) - 0.3092783f * g.rx * line.row;
        Place(line.text, {x, y}, {1.237113f * g.rx, 0.1670103f * g.rx});
      }
    }
  }

  const Difficulty diff = StoredDifficulty();
  const bool puzzleOrJourney = diff == DIFF_PUZZLE || diff == DIFF_JOURNEY;
  // The steps are tested in rising order, so a timer that has jumped over several thresholds in
  // one call still pays each part once and in turn. Puzzle and journey boards get the score but do
  // not count as games won.
  if (BonusTimer > 200 && BonusStep == 0) {
    AddScore(1000);
    PlaySound("SOUND_FANFARE");
    if (!puzzleOrJourney) {
      PlayerData::GamesWon(PlayerData::GamesWon() + 1);
      PlayerData::GamesWonDiffIncrement(diff, 1);
      if (GlompChallengeCounting() && CurrentGlompChallengeType() == GlompChallengeType::WINS)
        AddGlompChallengeAmount(1);
      RefreshDifficultyLock();
      const int player = PlayerData::CurrentPlayer();
      // Only a player number above zero has counters of its own; the overall counters were raised
      // before.
      if (player > 0) {
        PlayerData::PlayerGamesWonIncrement(player, 1);
        PlayerData::PlayerGamesWonDiffIncrement(player, diff, 1);
      }
    }
    BonusStep = 1;
  }
  if (BonusTimer > 400) {
    const int bonus = GlompUseBonus();
    if (BonusStep == 1) {
      AddScore(bonus);
      BonusStep = 2;
      PlaySound("SOUND_FANFARE2");
    }
  }
  // BonusStep stays at 2 in here; the mode set in either branch is what moves the game on.
  if (BonusTimer > 600 && BonusStep == 2) {
    if (puzzleOrJourney) {
      ReportPostScore(Score, diff);
      SetMode(MODE_NEXTLEVEL, DONT_SET_OLD_MODE, Mode);
      LoadLevs& levs = LoadLevs::Instance();
      levs.CurrLevel += 1;
      // A journey just goes to its next level; the search for a filled level and the end after the
      // last one belong to puzzles.
      if (diff == DIFF_JOURNEY) return;
      const auto& order = LevelData::Instance().PuzzleNumber;
      // A position leads to a level number through the puzzle order. A number outside the loaded
      // levels counts as empty, just like a level without glomps.
      auto empty = [&](int position) {
        const int number = order[position];
        const auto& levels = levs.TheMap.Map;
        return number < 0 || number >= static_cast<int>(levels.size()) || levels[number].CountGlomps() == 0;
      };
      while (levs.CurrLevel <= kLastPuzzle && empty(levs.CurrLevel)) levs.CurrLevel += 1;
      // Reached after winning position 49, or when every later position is empty. The mode set
      // here replaces the next-level mode set above.
      if (levs.CurrLevel > kLastPuzzle) {
        SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, Mode);
        CheckPoem(POEM_50);
      }
    } else {
      SetMode(MODE_POPUP_BEFORE_MENU, DONT_SET_OLD_MODE, Mode);
      ReportTrackScreen("popup_before_menu");
      CheckHighScore();
    }
  }
}

// Refreshes the score, the fading increment and the number of glomps used. The fade is advanced
// before the check for draw objects, so it also runs out when there is nothing to draw on.
void GameBoard::ShowScore() {
  PlayFieldDrawObjects* o = PlayFieldDrawObjects::Current();
  const DrawingRoutines& dr = DrawingRoutines::Instance();
  const Difficulty diff = StoredDifficulty();
  // These difficulties pad to seven digits: 1230 shows as 0001230 here and as 01230 in the others.
  const bool sevenDigits = diff == DIFF_PUZZLE || diff == DIFF_JOURNEY || diff == DIFF_ARMAGEDDON;
  const std::string score = plat::Format(sevenDigits ? "{0:D7}" : "{0:D5}", Score);
  const bool quarles = PlayerData::QuarlesGui();
  const float tf = Timing::Instance().timefactor;
  // The increment fades over half a sine period whether or not a sign shows it.
  const bool incShown = IncScore > 0;
  // The phase reaches pi after about 188 units of time factor. The flag was taken before the
  // increment is cleared, so the sign is still drawn in that last step, almost dark, and hidden in
  // the next.
  if (incShown) {
    IncScoreColor += tf / 60;
    if (IncScoreColor > 3.14159f) IncScore = 0;
  }
  if (!o) return;

  if (o->MenuScoreText) o->MenuScoreText->text(score);
  if (eng::Text* text = o->ScoreText) {
    text->text(score);
    text->color = quarles ? eng::Color{1, 1, 0.1882353f, 1} : eng::Color{0.3f, 1, 0.3f, 1};
    if (dr.Landscape && dr.isZoomActive()) {
      DrawingRoutines::Instance().placeScoreTextForZoomedMode(score);
    } else if (dr.Landscape) {
      if (quarles) {
        Place(o->ScoreRect, DrawingRoutines::PlotTextPosition(86, 91.666664f), {0, 0});
        Place(text, {0, 0}, DrawingRoutines::TextSize(3.3333333f, 8.25f));
      } else {
        // The rect stands at 59 % and the text, its child, at 89 % of the width.
        const float y = sevenDigits ? 91 : 90.5f;
        // Both places are percentages of the screen, but the text is positioned relative to its
        // rect, so it receives the difference: 30 % of the width and nothing in height.
        const BoardVec2 rect = DrawingRoutines::PlotTextPosition(59, y);
        const BoardVec2 at = DrawingRoutines::PlotTextPosition(89, y);
        Place(o->ScoreRect, rect, {0, 0});
        Place(text, {at.x - rect.x, at.y - rect.y}, DrawingRoutines::TextSize(4, 11));
      }
    } else if (o->ScoreSign) {
      // In portrait the number begins where the sign ends, at the sign's x plus its width.
      const eng::RectTransform* sign = o->ScoreSign->rectTransform();
      Place(o->ScoreRect, {sign->anchoredPosition().x + sign->sizeDelta().x, sign->anchoredPosition().y}, {0, 0});
      Place(text, {0, 0},
            dr.TextSizeInGlompUnits(dr.PortraitSignHeight,
                                    std::min(quarles ? 1.8333334f : 5.5f, dr.PortraitScoreValueWidth)));
    }
  }

  if (eng::Text* inc = o->IncScoreText) {
    if (incShown) {
      Show(o->IncScoreRect, true);
      // The increment may have been cleared a few lines above in this same call, and then reads 0.
      inc->text(plat::Format("{0:D}", IncScore > 0 ? IncScore : 0));
      // Half a sine: dark at both ends, and brightest, {0.3, 1, 1}, after about 94 units.
      const float g = std::sin(IncScoreColor);
      inc->color = {0.3f * g, g, 0.8f * g + 0.2f, 1};
      if (dr.Landscape) {
        // The rect at 51 %, the text, its child, at 91 % of the width.
        const BoardVec2 rect = DrawingRoutines::PlotTextPosition(51, 95);
        const BoardVec2 at = DrawingRoutines::PlotTextPosition(91, 95);
        Place(o->IncScoreRect, rect, {0, 0});
        Place(inc, {at.x - rect.x, at.y - rect.y}, DrawingRoutines::TextSize(4, 8));
      } else {
        // Centred over the columns and one unit above the frame; 16 columns give x = 7.5.
        Place(o->IncScoreRect,
              dr.RectPositionOnBoardUsingGlompGLUnitsAnchoredToTopLeft(static_cast<float>(dr.kBallColumns / 2) - 0.5f,
                                                                         -1 - dr.FrameWidth),
              {0, 0});
        Place(inc, {0, 0}, dr.TextSizeInGlompUnits(0.5f, 1.25f));
      }
    } else {
      Show(o->IncScoreRect, false);
    }
  }

  // Besides the modes of play, the number stays beside its sign for as long as the play field
  // shows it (a lost board turning to skulls, the score flow over it): a caption without
  // its number reads as a fault.
  const bool signShows = o->GlompsUsedSign && o->GlompsUsedSign->gameObject()->activeInHierarchy();
  const bool usedShows = Mode == MODE_PLAYGAME || Mode == MODE_PAUSE || Mode == MODE_QUESTION || Mode == MODE_CHART ||
                         (signShows && WeDied);
  if (eng::Text* used = o->GlompsUsedText) {
    Show(o->GlompsUsedRect, usedShows);
    // This leaves the whole method, so an update that must not depend on this number belongs above
    // this block.
    if (!usedShows) return;
    const std::string text = plat::Format("{0:D}", GlompsUsed);
    used->text(text);
    used->color = {0.3f, 1, 1, 1};
    if (dr.Landscape && dr.isZoomActive()) {
      DrawingRoutines::Instance().placeGlompsUsedTextForZoomedMode(text);
    } else if (dr.Landscape) {
      Place(o->GlompsUsedRect, DrawingRoutines::PlotTextPosition(95, 2), {0, 0});
      Place(used, {0, 0}, DrawingRoutines::TextSize(4, 5));
    } else if (o->GlompsUsedSign) {
      const eng::RectTransform* sign = o->GlompsUsedSign->rectTransform();
      Place(o->GlompsUsedRect, {sign->anchoredPosition().x + sign->sizeDelta().x, sign->anchoredPosition().y},
            {0, 0});
      // The number takes the width left beside its sign, but at most 2.5 units.
      Place(used, {0, 0}, dr.TextSizeInGlompUnits(dr.PortraitSignHeight, std::min(2.5f, dr.PortraitGlompsUsedValueWidth)));
    }
  }
}
