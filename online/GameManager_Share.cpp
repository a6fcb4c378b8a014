// The board share of the leaderboard panel: the message with the start board in emoji and a
// select_game link, handed to the share sheet.
#include <algorithm>

#include "board/LoadLevs.h"
#include "flow/AudioClipExtension.h"
#include "flow/AudioManager.h"
#include "flow/GameManager.h"
#include "foundation/GlompUtilities.h"
#include "foundation/RemoteConfigSettings.h"
#include "online/BoardShare.h"
#include "online/UrlCryptography.h"
#include "platform/core/DeploymentConfig.h"
#include "platform/core/Format.h"
#include "platform/services/ShareService.h"

using GlompSpace::RemoteConfigSettings;

namespace BoardShare {

namespace {

// Fills one empty place at about an emoji's width, which keeps the columns in line. Emoji returns
// it for "no picture", and BoardPicture and GunEmoji compare against it, so they must go on
// sharing this constant.
constexpr const char* kIdeographicSpace = "\u3000";

// Removes trailing spaces, ideographic spaces and (when lines is set) line breaks.
void TrimEnd(std::string& text, bool lines) {
  // The wide space takes three bytes in UTF-8, so it is compared and cut as one sequence. Looping
  // over both tests strips any mix of the kinds.
  const std::string wide = kIdeographicSpace;
  for (;;) {
    if (!text.empty() && (text.back() == ' ' || (lines && (text.back() == '\n' || text.back() == '\r')))) {
      text.pop_back();
    } else if (text.size() >= wide.size() && text.compare(text.size() - wide.size(), wide.size(), wide) == 0) {
      text.resize(text.size() - wide.size());
    } else {
      return;
    }
  }
}

std::string Spaces(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += kIdeographicSpace;
  return out;
}

}  // namespace

std::string Emoji(GlompType kind) {
  switch (kind) {
    case GLOMP_TOBB: return "🟦";
    case GLOMP_VUG: return "🟥";
    case GLOMP_ORLANTHE: return "🟩";
    case GLOMP_TUMO: return "🔷";
    case GLOMP_GLINT: return "🟧";
    case GLOMP_WENDREL: return "⬜";
    case GLOMP_PRONG: return "🟪";
    case GLOMP_SKULL: return "💀";
    case GLOMP_ROWBUILDER: return "🌟";
    case GLOMP_STONE: return "💣";
    case GLOMP_WILDCARD: return "🤡";
    default: return kIdeographicSpace;
  }
}

// An empty slot stays blank, but a kind that has no picture in Emoji shows the clown, so it is not
// mistaken for an empty slot.
std::string GunEmoji(GlompType kind) {
  if (kind == GLOMP_EMPTY) return kIdeographicSpace;
  const std::string e = Emoji(kind);
  return e == kIdeographicSpace ? "🤡" : e;
}

// Draws one line per row, then the triangle and the two loaded glomps beneath. The grid is indexed
// column first, at most eleven columns are drawn, and odd rows are set in by two ordinary spaces.
// The widest row decides where the lower lines go.
std::string BoardPicture(const GameBoard::Grid<GlompType>& startBoard, GlompType gunGlomp, GlompType elevatorGlomp) {
  std::string picture;
  int boardWidth = 0;
  const int columns = std::min(11, GameBoard::kGridSize);
  for (int row = 0; row < GameBoard::kGridSize; ++row) {
    std::string line = row % 2 != 0 ? "  " : "";
    int gaps = 0, width = 0;
    for (int column = 0; column < columns; ++column) {
      const std::string e = Emoji(startBoard[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]);
      line += e;
      // Empty places before a glomp push the row's width out (the count is kept for the row).
      if (e == kIdeographicSpace) ++gaps;
      else width += gaps + 1;
    }
    TrimEnd(line, false);
    picture += line + "\n";
    boardWidth = std::max(boardWidth, width);
  }
  // Rows without glomps are bare line breaks by now, so this drops them from the bottom, while
  // empty rows further up keep their line.
  TrimEnd(picture, true);
  picture += "\n\n";
  // For boardWidth 11, half is 5: the triangle follows five wide spaces, the gun glomp sits
  // beneath it, and 11 - 5 - 1 = 5 more spaces put the elevator glomp in the twelfth cell.
  const int half = boardWidth / 2;
  if (boardWidth >= 2) picture += Spaces(half);
  picture += "🔺\n";
  picture += Spaces(half);
  picture += GunEmoji(gunGlomp);
  if (half < boardWidth - 1) picture += Spaces(boardWidth - half - 1);
  picture += GunEmoji(elevatorGlomp) + "\n";
  return picture;
}

// Levels 0 to 3 have names; from 4 on the number counts from one, so level 4 gives "Evil #1!".
std::string JourneyText(int level) {
  static const char* const kStages[] = {"Child", "Easy", "Medium", "Hard"};
  if (level >= 0 && level < 4) return kStages[level];
  return plat::Format("Evil #{0:D}!", level - 3);
}

// The deep link is escaped whole, so that its own ? and & stay inside the link parameter. A v
// value in it has been escaped once already and gets a second layer here.
std::string LongDynamicLink(const std::string& deepLink) {
  const plat::DeploymentConfig& config = plat::GetDeploymentConfig();
  const std::string appId = config.Get(plat::DeploymentConfig::kApplicationId);
  return plat::Format("{0}/?link={1}&apn={2}&ibi={2}", config.Get(plat::DeploymentConfig::kDynamicLinkDomain),
                      GlompUtilities::MyEscapeURL(deepLink), GlompUtilities::MyEscapeURL(appId));
}

std::string FallbackLink(int gameNumber, int difficulty) {
  return plat::GetDeploymentConfig().Get(plat::DeploymentConfig::kGameLinkPage) +
         plat::Format("?game_number={0}&diff={1}&url_type=select_game", gameNumber, difficulty);
}

}  // namespace BoardShare

void GameManager::OnLeaderboardShareClick() {
  if (AudioManager* audio = AudioManager::Instance()) AudioClipExtension::Play2D(audio->SOUND_CLICK);
  const RemoteConfigSettings& remote = RemoteConfigSettings::instance();
  const std::string subject = "Glomp!";
  const std::string picture = BoardShare::BoardPicture(StartMapValue, startCurrentGlompType, startVatorGlompType);
  std::string gameText = std::to_string(GameNumber);
  const int difficulty = static_cast<int>(LastDifficulty);
  // These two modes are told apart by level, not by game number, so they share the general
  // ShareUrl. CurrLevel counts from 0: 4 reads "5" for a puzzle.
  if (LastDifficulty == DIFF_PUZZLE || LastDifficulty == DIFF_JOURNEY) {
    const int level = LoadLevs::Instance().CurrLevel;
    gameText = LastDifficulty == DIFF_PUZZLE ? std::to_string(level + 1) : BoardShare::JourneyText(level);
    shareBoard(picture, subject, remote.ShareUrl(), gameText);
    return;
  }
  if (!remote.ShareLongURLEnabled() && !remote.ShareShortURLEnabled()) {
    shareBoard(picture, subject, BoardShare::FallbackLink(GameNumber, difficulty), gameText);
    return;
  }
  std::string query = plat::Format("url_type=select_game&game_number={0}&diff={1}", GameNumber, difficulty);
  if (remote.EncryptShareURLEnabled()) {
    // The cipher text is escaped so that its Base64 padding survives the query parser.
    if (auto enciphered = GlompSpace::UrlCryptography::OpenSSLEncrypt(query, remote.EncryptionKey()))
      query = "v=" + GlompUtilities::MyEscapeURL(*enciphered);
  }
  const std::string longLink = BoardShare::LongDynamicLink(plat::Format("{0}?{1}", remote.DynamicLinkPrefix(), query));
  // The long link wins when both settings are on, and it also serves when no short-link function
  // is installed to call.
  if (remote.ShareLongURLEnabled() || !BoardShare::requestShortLink) {
    shareBoard(picture, subject, longLink, gameText);
    return;
  }
  const std::string fallback = BoardShare::FallbackLink(GameNumber, difficulty);
  // The answer may come after this method has returned, so the strings are captured by value and
  // the Ref is tested for null before use.
  eng::Ref<GameManager> self = this;
  BoardShare::requestShortLink(longLink, [self, picture, subject, gameText, fallback](std::optional<std::string> link) {
    if (GameManager* gm = self.get()) gm->shareBoard(picture, subject, link ? *link : fallback, gameText);
  });
}

// Score, GlompsUsed and LastDifficulty are read here, at sending time, while the picture and
// gameText were fixed at the click.
void GameManager::shareBoard(const std::string& boardPicture, const std::string& subject, const std::string& link,
                             const std::string& gameText) {
  const std::string text = plat::Format("{0} #{1}\nScore:{2}\nGlomps Used:{3}\n{4}\n{5}\n{6}\n",
                                        GetStringFriendlyDifficulty(LastDifficulty), gameText, Score, GlompsUsed,
                                        boardPicture, "I just played Glomp! It's time for you to catch up!", link);
  plat::GetShare().Share(subject, text);
}
