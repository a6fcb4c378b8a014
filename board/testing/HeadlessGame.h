#pragma once
// Test support: plays one whole game without a screen. It sets up a game by difficulty and
// game number, aims and fires from a script of gun angles whenever the gun is ready, steps
// frames at a fixed time factor on a fake clock with the player's settings in memory, and
// reports every shot and the end of the game. Not part of the shipped game's flow.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GameBoard.h"

class HeadlessGame {
 public:
  struct Options {
    Difficulty difficulty = DIFF_MEDIUM;
    int gameNumber = 1;
    // Gun angles in radians, taken in turn and from the start again; a shot refused by a
    // blocked path takes the next one.
    std::vector<float> angles{1.570795f};
    // Time units per frame (one unit is 30 ms of play).
    float timeFactor = 1;
    int maxFrames = 50000;
    int maxShots = 2000;
    int magicFrequency = 0;
    bool useAimer = false;
    // Set: a new player's first game, whose Child board is read from this text as the
    // tutorial's board (and is an ordinary Child board when the text does not read).
    std::optional<std::string> tutorialBoard;
  };

  struct Shot {
    int number = 0;  // 1 for the first shot
    int frame = 0;   // frame of the launch
    float angle = 0;
    GlompType kind = GLOMP_EMPTY;
    int stopx = 0, stopy = 0;
    // After the shot has been resolved (the gun ready again, or the game over).
    int score = 0;
    int totalGlomps = 0;
    int wallDrops = 0;
    int dangerCounter = 0;
  };

  enum class Outcome { Won, Lost, OutOfFrames, OutOfShots, Stopped };

  struct Result {
    Outcome outcome = Outcome::Stopped;
    int frames = 0;
    std::vector<Shot> shots;
    int score = 0;
    int glompsUsed = 0;
    int wallDrops = 0;
    int totalGlomps = 0;
    GameMode finalMode = MODE_PLAYGAME;
    std::vector<std::string> board;  // rows from the top, down to the lowest occupied row
  };

  explicit HeadlessGame(Options options);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Plays until the board is won or lost or a limit is reached; eachFrame runs after every
  // frame's step.
  Result Run(const std::function<void(const GameBoard&)>& eachFrame = {});
  GameBoard& Board();

  // The per-shot lines and the end state as text.
  static std::string Trace(const Result& result);
  static std::string OutcomeName(Outcome outcome);
  // Empty when every board kind's count equals its cells plus the gun, robot and elevator
  // glomps of that kind and the total equals the board's cells; otherwise what differs.
  static std::string CountMismatch(const GameBoard& board);
  // '0'..'6' colours, 'S' skull, '*' stone, '.' empty, '?' anything else.
  static char KindChar(GlompType kind);

 private:
  struct Env;
  std::unique_ptr<Env> env_;
  Options options_;
};
