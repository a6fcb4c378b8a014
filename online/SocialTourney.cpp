/*
 * Runs a tournament as a chain of controller modes, which calls back in through the hooks set at
 * the bottom. A start with a usable seed resets the scores and enters the first round; the round
 * message then either stores that round's game number and starts the game, or ends the series. A
 * finished game is scored and moves the counters on, and the results step picks the next round or
 * the final window. WhichGame, WhoseTurn and order carry the progress between these calls, and one
 * process-wide object holds them.
 */
#include "online/SocialTourney.h"

#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSceneUi.h"
#include "flow/LeftMenuScript.h"
#include "flow/LoadGameManagerScene.h"
#include "foundation/PlayerData.h"
#include "platform/core/Format.h"

namespace {

// A function-local static is built on first use, so the slot exists however early another file's
// start-up code asks for it.
std::unique_ptr<SocialTourney>& Slot() {
  static std::unique_ptr<SocialTourney> slot;
  return slot;
}

void ShowPanelButtons(GameManager& gm, bool show) {
  if (LeftMenuScript* menu = gm.leftMenuScript.get()) menu->ShowPanelButtons(show);
}

}  // namespace

// Creates the object when none exists, so code that may run after setAsNull has to ask Exists
// first or it would bring back an empty series.
SocialTourney& SocialTourney::Instance() {
  if (!Slot()) Slot().reset(new SocialTourney());
  return *Slot();
}

bool SocialTourney::Exists() { return Slot() != nullptr; }

// The panel goes first, because its reference lives in the object that the reset deletes.
void SocialTourney::setAsNull() {
  if (Slot()) Slot()->RemoveRoundMessage();
  Slot().reset();
}

void SocialTourney::StartTourney(Difficulty d) {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  PlayerData::difficulty(d);
  PlayerData::UseGameNumber(true);
  const int index = static_cast<int>(d);
  // The range is tested before the lookup. An index outside it gives 0, the same value that makes
  // the start be refused below.
  const std::int32_t seed = index >= 0 && index < kDifficultyCount ? PlayerData::TourneySeedsGet(index) : 0;
  PlayerData::GameNumber(seed);
  if (seed == 0 || TourneyGames == 0) {
    // A refused start leaves no chosen number behind: the next ordinary game stays random.
    PlayerData::UseGameNumber(false);
    gm->ShowInfoWindow(kRefusal, {}, "OK");
    return;
  }
  AudioClipExtension::Play2D(AudioManager::Instance()->SOUND_CLICK);
  TourneySeed = seed;
  TourneySetupScreen();
  gm->CloseLeftMenu();
}

void SocialTourney::TourneySetupScreen() {
  Difficulty d = PlayerData::difficulty();
  // Reads back what StartTourney stored. The three modes named here and values out of range fall
  // back to DIFF_CHILD, which InitTournament then writes to PlayerData.
  if (d == DIFF_CUSTOM || d == DIFF_PUZZLE || d == DIFF_JOURNEY || d < 0 || d >= kDifficultyCount) d = DIFF_CHILD;
  TourneyDiff = d;
  // The score table holds six games; a stored count outside 1..6 is held to it.
  TourneyGames = std::clamp(PlayerData::TourneyNumberOfGamesGet(d), 1, kMaxGames);
  // The arrays have room for four players but one takes part, so each finished game completes its
  // round at once.
  TourneyNumPlayers = 1;
  InitTournament();
}

void SocialTourney::InitTournament() {
  order = {0, 1, 2, 3};
  // Saved before RunTourneyRound puts a tournament player in its place; EndTourney restores it.
  wasPlayer = PlayerData::CurrentPlayer();
  PlayerData::difficulty(TourneyDiff);
  if (GameManager* gm = GameManager::Instance()) gm->SelectDifficulty(TourneyDiff);
  TScore = {};
  TTScore = {};
  WhoseTurn = 0;
  WhichGame = 0;
  // The first round's mode is set while TourneyRunning still has its earlier value; the flag turns
  // true only afterwards.
  RunTourneyRound();
  TourneyRunning = true;
}

// Sorts player indices and leaves TTScore where it is. With two players and totals 50 and 80,
// order would become 1, 0. Equal totals keep their earlier order.
void SocialTourney::InitTourneyRound() {
  // Players ordered by their totals, best first; with the one player of a series this keeps
  // the order as it is.
  std::stable_sort(order.begin(), order.begin() + TourneyNumPlayers,
                   [this](int a, int b) { return TTScore[a] > TTScore[b]; });
}

void SocialTourney::RunTourneyRound() {
  // Sorting waits for the first turn of a round. A new order halfway through could give one player
  // two turns and another none.
  if (WhoseTurn == 0) InitTourneyRound();
  // Before the first game there is nothing to show, so the round start comes directly. Later
  // rounds pass through the results mode, and ShowTourneyResults leads on from there.
  if (GameManager* gm = GameManager::Instance())
    gm->SetMode(WhichGame == 0 ? MODE_TOURNEYROUNDSTART : MODE_TOURNEYRESULTS, DONT_SET_OLD_MODE, gm->OldMode);
  PlayerData::CurrentPlayer(TourneyPlayer[order[WhoseTurn]]);
}

std::int32_t SocialTourney::RoundGameNumber() const {
  // Adding in 64 bits avoids signed overflow. Seed 2147483647 with WhichGame 1 gives 2147483648,
  // which wraps to -2147483648.
  const std::int64_t wide = static_cast<std::int64_t>(TourneySeed) + WhichGame;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}

void SocialTourney::TourneyGameStart() {
  // A repeated call while the panel is up must do nothing, since a second panel would overwrite
  // the only references to the first.
  if (socialTourneyRoundMessageShowing) return;
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  socialTourneyRoundMessageShowing = true;
  ShowPanelButtons(*gm, false);

  eng::GameObject* canvas = eng::GameObject::Find(GameScene::MENU_CANVAS_NAME);
  eng::Transform* parent = canvas != nullptr ? canvas->transform() : nullptr;
  eng::GameObject* root = GameSceneUi::Area("SocialTourneyRoundMessage", parent, {0.1f, 0.3f}, {0.9f, 0.7f});
  root->AddComponent<eng::Image>()->color = eng::Color{0, 0, 0, 0.85f};
  roundMessage = {};
  roundMessage.root = root;
  eng::GameObject* line = GameSceneUi::Area("TourneyText", root->transform(), {0.05f, 0.62f}, {0.95f, 0.95f});
  roundMessage.TourneyText = line->AddComponent<eng::Text>();
  // WhichGame counts from 0, so the first of three games reads "Game 1 of 3".
  roundMessage.TourneyText->text(plat::Format("Game {0} of {1}", WhichGame + 1, TourneyGames));
  roundMessage.TourneyText->fontSize = 56;
  roundMessage.TourneyText->alignment = eng::TextAnchor::MiddleCenter;
  eng::GameObject* sign = GameSceneUi::Area("TourneyImage", root->transform(), {0.35f, 0.3f}, {0.65f, 0.6f});
  roundMessage.TourneyImage = sign->AddComponent<eng::Image>();
  const int d = static_cast<int>(TourneyDiff);
  if (d >= 0 && d < kDifficultyCount) roundMessage.TourneyImage->sprite = gm->DifficultySignImages[d];
  auto* proceed = GameScene::MakeButton("TourneyContinueButton", "Continue", root->transform());
  GameSceneUi::Stretch(proceed, {0.52f, 0.05f}, {0.95f, 0.25f});
  roundMessage.TourneyContinueButton = proceed->GetComponent<eng::Button>();
  roundMessage.TourneyContinueText = GameSceneUi::CaptionOf(roundMessage.TourneyContinueButton.get());
  auto* leave = GameScene::MakeButton("TourneyExitButton", "Exit", root->transform());
  GameSceneUi::Stretch(leave, {0.05f, 0.05f}, {0.48f, 0.25f});
  roundMessage.TourneyExitButton = leave->GetComponent<eng::Button>();
  roundMessage.TourneyExitText = GameSceneUi::CaptionOf(roundMessage.TourneyExitButton.get());
  // The button handlers capture nothing and look the series up when pressed, so they hold no
  // pointer to an object that setAsNull may have deleted. The Exists test keeps a late press from
  // creating a new one.
  roundMessage.TourneyContinueButton->onClick.Connect([] {
    if (Exists()) Instance().OnContinue();
  });
  roundMessage.TourneyExitButton->onClick.Connect([] {
    if (Exists()) Instance().OnExit();
  });
}

void SocialTourney::OnContinue() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  // Number and flag are stored before the mode change so that the new game finds them. With seed
  // 100, the third game (WhichGame 2) gets 102.
  PlayerData::GameNumber(RoundGameNumber());
  PlayerData::UseGameNumber(true);
  gm->SetMode(MODE_NEWGAME, DONT_SET_OLD_MODE, gm->OldMode);
  RemoveRoundMessage();
  ShowPanelButtons(*gm, true);
}

void SocialTourney::OnExit() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  gm->ShowInfoWindowWithYesNoButtons(
      kExitQuestion,
      [] {
        if (!Exists()) return;
        SocialTourney& t = Instance();
        // Cleared before SetMode, so that the TourneyRunning hook already answers false while the
        // mode changes. The panel stays up behind the question until this callback removes it.
        t.TourneyRunning = false;
        GameManager* live = GameManager::Instance();
        if (live == nullptr) return;
        live->SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, live->OldMode);
        t.RemoveRoundMessage();
        ShowPanelButtons(*live, true);
      },
      {}, "No", "Yes");
}

// Also works with no panel up: the reference is then null and only the fields are reset. Clearing
// the flag lets TourneyGameStart build the next panel.
void SocialTourney::RemoveRoundMessage() {
  if (eng::GameObject* root = roundMessage.root.get()) eng::Destroy(root);
  roundMessage = {};
  socialTourneyRoundMessageShowing = false;
}

// Books the score for the player whose turn it was, then advances. In a one-player series of three
// games scoring 10, 20 and 5, the total ends at 35 and WhichGame at 3, equal to TourneyGames,
// which ShowTourneyResults takes as the end.
void SocialTourney::EndRound() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  const int player = order[WhoseTurn];
  // The table has kMaxGames rows, so the index is checked before the write.
  if (WhichGame >= 0 && WhichGame < kMaxGames) TScore[WhichGame][player] = gm->Score;
  TTScore[player] += gm->Score;
  if (++WhoseTurn >= TourneyNumPlayers) {
    WhoseTurn = 0;
    ++WhichGame;
  }
  RunTourneyRound();
}

void SocialTourney::ShowTourneyResults() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  if (WhichGame < TourneyGames)
    gm->SetMode(MODE_TOURNEYROUNDSTART, DONT_SET_OLD_MODE, gm->OldMode);
  else
    EndTourney();
}

// Compares each pair of players once and books both sides. Totals 30, 20, 20 give wins 2, 0, 0,
// losses 0, 1, 1 and ties 0, 1, 1. With one player there are no pairs and all counts stay zero.
void SocialTourney::TourneyWinLoss() {
  win = {};
  loss = {};
  tie = {};
  for (int a = 0; a < TourneyNumPlayers; ++a)
    for (int b = a + 1; b < TourneyNumPlayers; ++b) {
      if (TTScore[a] > TTScore[b]) ++win[a], ++loss[b];
      else if (TTScore[a] < TTScore[b]) ++win[b], ++loss[a];
      else ++tie[a], ++tie[b];
    }
}

// TourneyRunning stays true here; the final window's callback clears it.
void SocialTourney::EndTourney() {
  PlayerData::CurrentPlayer(wasPlayer);
  TourneyWinLoss();
  if (GameManager* gm = GameManager::Instance()) gm->SetMode(MODE_TOURNEYFINAL, DONT_SET_OLD_MODE, gm->OldMode);
}

void SocialTourney::ShowTourneyFinal() {
  // Keeps repeated calls from stacking windows until the open one is closed.
  if (finalShowing_) return;
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  finalShowing_ = true;
  gm->ShowInfoWindow(
      kFinal,
      [] {
        if (!Exists()) return;
        SocialTourney& t = Instance();
        t.finalShowing_ = false;
        t.TourneyRunning = false;
        if (GameManager* live = GameManager::Instance())
          live->SetMode(MODE_BETWEENGAMES, DONT_SET_OLD_MODE, live->OldMode);
      },
      "Finished");
}

void SocialTourney::InstallHooks() {
  // Exists is asked first so that a mere query never creates the object.
  GameManager::hooks.TourneyRunning = [] { return Exists() && Instance().TourneyRunning; };
  GameManager::hooks.EndRound = [] { Instance().EndRound(); };
  GameManager::hooks.ShowTourneyFinal = [] { Instance().ShowTourneyFinal(); };
  GameManager::hooks.ShowTourneyResults = [] { Instance().ShowTourneyResults(); };
  GameManager::hooks.TourneyGameStart = [] { Instance().TourneyGameStart(); };
  GameManager::leaderboardHooks.StartTourney = [](Difficulty d) { Instance().StartTourney(d); };
  LoadGameManagerScene::hooks.SocialTourney = [] { setAsNull(); };
}
