#pragma once
// The seeded tournament: a short series of games on one difficulty, every game played on a
// game number derived from the difficulty's seed (game k on seed + k - 1, computed wide and
// wrapped to 32 bits), so that every player holding the seed plays the same boards. A
// round message starts each game; after the last one a final window ends the series. A
// lazily made process-wide singleton; a restart drops the series.
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/GameEnums.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"

// The round message panel, made under the menu canvas while it shows.
struct SocialTourneyRoundMessage {
  eng::Ref<eng::GameObject> root;
  eng::Ref<eng::Text> TourneyText;
  eng::Ref<eng::Image> TourneyImage;
  eng::Ref<eng::Button> TourneyContinueButton, TourneyExitButton;
  eng::Ref<eng::Text> TourneyContinueText, TourneyExitText;
};

class SocialTourney {
 public:
  static constexpr int kMaxGames = 6, kMaxPlayers = 4;

  static SocialTourney& Instance();
  static bool Exists();
  static void setAsNull();

  bool TourneyRunning = false;
  Difficulty TourneyDiff = DIFF_CUSTOM;
  std::int32_t TourneyGames = 1;
  std::int32_t WhichGame = 0;
  std::int32_t TourneyNumPlayers = 1;
  std::int32_t WhoseTurn = 0;
  std::int32_t wasPlayer = 0;
  // The game number of the series' first game.
  std::int32_t TourneySeed = 0;
  std::array<std::array<std::int32_t, kMaxPlayers>, kMaxGames> TScore{};
  std::array<std::int32_t, kMaxPlayers> TTScore{};
  std::array<std::int32_t, kMaxPlayers> order{0, 1, 2, 3};
  std::array<std::int32_t, kMaxPlayers> TourneyPlayer{};
  std::array<std::int32_t, kMaxPlayers> win{}, loss{}, tie{};
  bool socialTourneyRoundMessageShowing = false;
  SocialTourneyRoundMessage roundMessage;

  static constexpr const char* kRefusal = "Something went wrong.\nPlease try again.";
  static constexpr const char* kExitQuestion = "Are you sure you would like to exit the tournament?";
  static constexpr const char* kFinal = "ShowTourneyFinal() - Final Tournament Results";

  void StartTourney(Difficulty d);
  void TourneySetupScreen();
  void InitTournament();
  void RunTourneyRound();
  void InitTourneyRound();
  void TourneyGameStart();
  void ShowTourneyResults();
  void ShowTourneyFinal();
  void EndRound();
  void EndTourney();
  void TourneyWinLoss();
  // The game number of the current round: the seed plus the round, wrapped to 32 bits.
  std::int32_t RoundGameNumber() const;

  // Fills the controller's tournament slots.
  static void InstallHooks();

 private:
  SocialTourney() = default;
  void OnContinue();
  void OnExit();
  void RemoveRoundMessage();
  bool finalShowing_ = false;
};
