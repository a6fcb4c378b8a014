// The link protocol: every outside request (an opened app link, a push message, a grant left
// in the database, a challenge's reward, a congratulation window's button) ends here as a
// parameter set whose "url_type" names the action.
#include <algorithm>
#include <cctype>
#include <limits>

#include <nlohmann/json.hpp>

#include "board/DrawingRoutines.h"
#include "economy/GameInventory.h"
#include "flow/GameManager.h"
#include "flow/LeftMenuScript.h"
#include "flow/Prefs.h"
#include "flow/RateUsMessage.h"
#include "foundation/AnalyticsComponent.h"
#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "foundation/TwoDIntArrayForJson.h"
#include "foundation/TwoDStringArrayForJson.h"
#include "online/GameLinks.h"
#include "online/LinkGrants.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"

namespace {

using Params = GameManager::LinkParams;

// The pointer reaches into `p`, so it is good only while that set lives and keeps the entry. Null
// means the key is absent, which callers tell apart from a value that is present but empty.
const std::string* Find(const Params& p, const std::string& key) {
  const auto it = p.find(key);
  return it == p.end() ? nullptr : &it->second;
}

// Applied to "url_type", so that " Select_Game " and "select_game" name the same action. The casts
// to unsigned char are needed because `isspace` and `tolower` are undefined for negative char
// values.
std::string LowerTrim(std::string_view v) {
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  std::string out(v);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Takes null so that the result of `Find` can be passed straight in: an absent key and a malformed
// number both give false.
bool ParseInt(const std::string* v, std::int32_t& out) { return v != nullptr && plat::ParseInt32(*v, out); }

// "True" or "False" in any letter case, nothing around it.
bool ParseBool(const std::string* v, bool& out) {
  if (v == nullptr) return false;
  std::string t = *v;
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // On any other text `out` keeps its earlier value, so callers must look at the result before
  // they use it.
  if (t == "true") out = true;
  else if (t == "false") out = false;
  else return false;
  return true;
}

bool IsShow(const Params& p) {
  const std::string* v = Find(p, "showMessage");
  return v != nullptr && *v == "1";
}

// A date id yyyyMMdd that names a real calendar day, as ticks of its midnight.
bool DateIdToTicks(std::int32_t id, plat::Ticks& out) {
  // The parts come out by division: 20240229 gives y = 2024, m = 202402 % 100 = 2 and d = 29.
  const int y = id / 10000, m = id / 100 % 100, d = id % 100;
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The month was checked above, which keeps the index within the table. February gains a day in
  // leap years: 20240229 passes because 29 is not above 28 + 1, while 20230229 is refused.
  if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
  out = plat::CivilToTicks({y, m, d});
  return true;
}

// The title or text of a congratulation window: the key's value, then the values of the key
// with 1, 2, 3 ... appended while the next one is present.
std::string Pieces(const Params& p, const std::string& key, const std::string& fallback) {
  // For "messageTitleKey" the pieces are "messageTitleKey", "messageTitleKey1", "messageTitleKey2"
  // and so on. A gap ends the text: with 1 and 3 present but 2 missing, piece 3 is not read.
  // Without the bare key the fallback is used even if numbered pieces exist.
  const std::string* first = Find(p, key);
  if (first == nullptr) return fallback;
  std::string out = *first;
  for (int i = 1; i <= 64; ++i) {
    const std::string* next = Find(p, key + std::to_string(i));
    if (next == nullptr) break;
    out += *next;
    // Stops gathering once the limit is passed. The bound is applied after joining, so it covers
    // the whole text and not each piece.
    if (out.size() > LinkGrants::kMaxLinkTextBytes) break;
  }
  return LinkGrants::BoundRichText(out);
}

// The score tables of a migration are read only when their shape is sound: a table larger
// than this, a list whose length is not w x h, or a name longer than a score row shows is
// refused before anything is built from it.
constexpr std::int32_t kMaxTableSide = 64;
constexpr std::size_t kMaxTableText = 256 * 1024;

// Returns the parsed object only when "w", "h" and the list agree, so that callers can index the
// list's key without looking for it again.
std::optional<nlohmann::ordered_json> TableJson(const Params& p, const char* key, const char* listKey) {
  const std::string* text = Find(p, key);
  // The length is checked before parsing, so that an oversized text costs no parsing work.
  if (text == nullptr || text->size() > kMaxTableText) return std::nullopt;
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line turns into nullopt.
  auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  const auto w = j.find("w"), h = j.find("h"), list = j.find(listKey);
  if (w == j.end() || h == j.end() || list == j.end() || !w->is_number_integer() || !h->is_number_integer() ||
      !list->is_array())
    return std::nullopt;
  const std::int64_t wv = w->get<std::int64_t>(), hv = h->get<std::int64_t>();
  // The lower bounds match what the score import reads: `kDifficultyCount` columns of 10 rows. The
  // upper bounds come before the multiplication, so the product below is at most 64 x 64 = 4096
  // and cannot overflow.
  if (wv < kDifficultyCount || hv < 10 || wv > kMaxTableSide || hv > kMaxTableSide) return std::nullopt;
  if (static_cast<std::int64_t>(list->size()) != wv * hv) return std::nullopt;
  return j;
}

}  // namespace

// A link may name the player by either the game's own id or the backend's sign-in id; one match is
// enough.
bool GameManager::IsCorrectUserID(const LinkParams& params) const {
  const std::string* expected = Find(params, "userID");
  // No expected player, or a stored id that is empty, never matches: an empty id names nobody.
  if (expected == nullptr || expected->empty()) return false;
  const std::string uid = PlayerData::userId(), authId = PlayerData::FirebaseAuthUserId();
  return (!uid.empty() && *expected == uid) || (!authId.empty() && *expected == authId);
}

// True means that the link must not be honoured. `used` tells the two reasons apart for the
// message: true when the code was already spent, false when the code is missing or its date is
// past.
bool GameManager::HasPromoExpired(const LinkParams& params, bool& used, bool savePromoUsedIfNotExpired) {
  used = false;
  const std::string* code = Find(params, "promocode");
  if (code == nullptr || code->empty()) return true;
  std::int32_t expiry = 0;
  // A missing or malformed date becomes 0, which lies before any real date id, so the link counts
  // as expired.
  if (!ParseInt(Find(params, "expirationDate"), expiry)) expiry = 0;
  const std::int32_t today = GlompUtilities::GetTodaysDateAsDateID();
  // The expiry day itself still counts as valid, since only an earlier date is refused.
  if (expiry < today) return true;
  const std::int32_t last = PlayerData::GetLastUsedExpirationDateIDForPromoCode(*code);
  // The store keeps the expiry date under which a code was last used. A code used with expiry
  // 20240531 is refused on 20240520, because 20240531 >= 20240520. From 20240601 on, the same code
  // can be used again if a link brings it with a later date.
  used = last >= today;
  // The code is recorded here, before the caller has carried out the link's action, so a call that
  // only wants to ask must pass false.
  if (!used && savePromoUsedIfNotExpired) PlayerData::SaveLastUsedExpirationDateIDForPromoCode(*code, expiry);
  return used;
}

void GameManager::drawInvalidMessage(bool showErrorMessage) {
  if (showErrorMessage) ShowInfoWindowTextMesh("Invalid Bonus\n\nSorry this bonus is invalid", nullptr, "OK");
}

void GameManager::drawExpiredMessage(bool promoHasBeenUsed, bool showErrorMessage) {
  if (!showErrorMessage) return;
  ShowInfoWindowTextMesh(promoHasBeenUsed ? "Invalid Bonus\n\nSorry this bonus can only be used once"
                                          : "Invalid Bonus\n\nSorry this bonus has expired",
                         nullptr, "OK");
}

void GameManager::drawCongratsMessage(const LinkParams& params) {
  static constexpr const char* kItems[] = {"token", "gold", "mulligan", "stone", "row_builder", "wildcard"};
  std::string goods;
  for (const char* item : kItems) {
    const std::string* v = Find(params, item);
    if (v == nullptr) continue;
    if (!goods.empty()) goods += "\n";
    // The amount shown is the link's own text, bounded to 16, and not a number taken from what was
    // granted.
    goods += "<sprite name=" + std::string(item) + ">  <color=white>X " + LinkGrants::BoundRichText(*v, 16) +
             "</color>";
  }
  const std::string title = Pieces(params, "messageTitleKey", "Congratulations");
  const std::string text = Pieces(params, "messageDescription", "Your bonus has been added to your account.");
  const std::string* captionV = Find(params, "messageButtonText");
  const std::string caption = captionV ? LinkGrants::BoundRichText(*captionV, 64) : "OK";

  // Stays empty when the type is unknown or its value is missing; the window then opens with a
  // button that has no action attached.
  InfoAction action;
  const std::string* type = Find(params, "messageButtonActionType");
  const std::string* value = Find(params, "messageButtonActionValue");
  const std::string t = type ? *type : "";
  if (t == "openurl" && value != nullptr) {
    const std::string url = GlompUtilities::UnescapeQueryPart(*value);
    action = [url] { eng::Application::OpenURL(url); };
  } else if (t == "deeplink" && value != nullptr) {
    // The value is a parameter set nested inside another one, so its own separators arrive escaped
    // and must be unescaped before it is split.
    const Params next = GlompUtilities::KeyValueStringToDict(GlompUtilities::UnescapeQueryPart(*value));
    // The follow-up link is checked for player and promo code again, even when the window came
    // from a link handled with the checks off. `next` is captured by value because the button is
    // pressed after `params` may be gone.
    action = [next] {
      if (GameManager* gm = GameManager::Live()) gm->HandleDeepLink(next, true, true, true);
    };
  } else if (t == "reloadmenu") {
    action = [] {
      if (GameManager* gm = GameManager::Live()) gm->reloadMenu();
    };
  } else if (t == "restart") {
    action = [] {
      if (GameManager* gm = GameManager::Live()) gm->restartApp();
    };
  } else if (t == "quit") {
    action = [] {
      if (GameManager* gm = GameManager::Live()) gm->quitApp();
    };
  } else if (t == "popupbeforemenu") {
    action = [] {
      if (GameManager* gm = GameManager::Live()) gm->popupBeforeMenuShowing = false;
    };
  }
  ShowInfoWindowTextMesh("<b>" + title + "</b>\n\n" + text + "\n\n" + goods, std::move(action), caption);
}

// Works in stages: the two game links ask the player first and return, then unknown types are
// turned away, then the player and the promo code are checked, and only then does the action run.
// Returns true when the action was carried out or accepted, so false covers refusals as well as
// links that wait for an answer in a window.
bool GameManager::HandleDeepLink(const LinkParams& params, bool checkIfPromoExpired, bool checkUserID,
                                 bool showErrorMessage) {
  const std::string* typeV = Find(params, "url_type");
  if (typeV == nullptr) return false;
  const std::string t = LowerTrim(*typeV);

  // "loadgame" here is not the "load_game" handled further down, which grants goods. "select_game"
  // skips the player and promo checks whatever the flags say, as it only offers to start a
  // numbered game.
  if (t == "select_game" || t == "loadgame") {
    if (t == "loadgame") {
      if (checkUserID && !IsCorrectUserID(params)) {
        drawInvalidMessage(showErrorMessage);
        return false;
      }
      bool used = false;
      if (checkIfPromoExpired && HasPromoExpired(params, used)) {
        drawExpiredMessage(used, showErrorMessage);
        return false;
      }
    }
    const std::string* d = Find(params, "messageDescription");
    const std::string question = d ? LinkGrants::BoundRichText(*d) : "Are you ready to start a game?";
    // The buttons are pressed after this call has returned, so their actions hold a copy of the
    // set and look up the live controller anew.
    const Params kept = params;
    InfoAction yes, no;
    if (t == "select_game") {
      yes = [kept] {
        if (GameManager* gm = GameManager::Live()) {
          gm->PlaySound("click");
          gm->onSelectGameFromDeepLinkClicked(kept);
        }
      };
      no = [] {
        if (GameManager* gm = GameManager::Live()) gm->PlaySound("click");
      };
    } else {
      yes = [kept] {
        if (GameManager* gm = GameManager::Live()) {
          gm->PlaySound("click");
          // Cleared here because the screen has to be emptied before the game is loaded; the
          // "select_game" branch leaves this to its handler, which clears only after the numbers
          // have proved valid.
          gm->clearScreenBeforeStartingNewGameFromLink();
          gm->onLoadGameFromDeepLinkClicked(kept);
        }
      };
      no = [] {
        if (GameManager* gm = GameManager::Live()) gm->onDismissResumeSavedGame();
      };
    }
    ShowInfoWindowWithYesNoButtonsTextMesh(question, std::move(yes), std::move(no), "No", "Yes");
    // False because nothing has been done yet: the game starts, if at all, from the Yes button.
    return false;
  }

  // Ball-set links fail without a window, whatever `showErrorMessage` says; the other types report
  // a refusal when it is set.
  const bool silent = t == "remoteglompset" || t == "glompsetfromname";
  const bool known = silent || t == "grantiap" || t == "migrateuser" || t == "bonuspack" || t == "load_game" ||
                     t == "unlockpuzzle";
  if (!known) {
    drawExpiredMessage(false, showErrorMessage);
    return false;
  }
  // The player is checked before the promo code, because the promo check may record the code as
  // used. In the other order, a link meant for someone else could spend the code on this device.
  if (checkUserID && !IsCorrectUserID(params)) {
    if (!silent) drawInvalidMessage(showErrorMessage);
    return false;
  }
  bool used = false;
  if (checkIfPromoExpired && HasPromoExpired(params, used)) {
    if (!silent) drawExpiredMessage(used, showErrorMessage);
    return false;
  }

  if (t == "grantiap") {
    const std::string* iap = Find(params, "iap");
    bool result = false;
    if (iap != nullptr && *iap == "Beginners_pack") {
      GameInventory::GrantIAP("Beginners_pack");
      result = true;
    }
    if (IsShow(params)) drawCongratsMessage(params);
    return result;
  }

  if (t == "bonuspack" || t == "load_game") {
    bool result = false;
    std::int32_t n = 0;
    // "coins" is another name for gold. A link with coins=50 and gold=20 makes two grants, 50 and
    // then 20.
    if (ParseInt(Find(params, "coins"), n)) {
      LinkGrants::Grant("gold", n);
      result = true;
    }
    static constexpr const char* kItems[] = {"token", "gold", "revive", "mulligan", "stone", "row_builder", "wildcard"};
    for (const char* item : kItems) {
      const std::string* v = Find(params, item);
      if (v == nullptr) continue;
      if (!ParseInt(v, n)) {
        result = false;
        continue;
      }
      if (std::string_view(item) != "revive") LinkGrants::Grant(item, n);
      result = true;
    }
    if (IsShow(params)) drawCongratsMessage(params);
    return result;
  }

  if (t == "unlockpuzzle") {
    if (IsShow(params)) drawCongratsMessage(params);
    Prefs::ShowPuzzleUnlockedMessageIfUnlocked();
    return true;
  }

  // Takes over the state of an older installation. Values are set, not added, so a repeated link
  // writes the same numbers again instead of doubling them. Each key is optional, and one that is
  // absent leaves the stored value alone.
  if (t == "migrateuser") {
    // Turns false only when "ReviveEnabled" or "ActiveDaysInARow" is present but malformed. Bad
    // values of the other keys are skipped without changing the result, and the rest of the set is
    // still applied.
    bool result = true;
    bool b = false;
    std::int32_t n = 0;
    plat::Ticks date = 0;
    if (const std::string* v = Find(params, "ReviveEnabled")) {
      if (ParseBool(v, b)) PlayerData::ReviveEnabled(b);
      else result = false;
    }
    if (const std::string* v = Find(params, "ActiveDaysInARow")) {
      if (ParseInt(v, n)) PlayerData::ActiveDaysInARow(std::max(n, 0));
      else result = false;
    }
    // Counts and balances from an older installation are held to 0 and above.
    if (ParseInt(Find(params, "GamesPlayed"), n)) PlayerData::GamesPlayed(std::max(n, 0));
    if (ParseInt(Find(params, "GamesWon"), n)) PlayerData::GamesWon(std::max(n, 0));
    if (ParseInt(Find(params, "GoldBalance"), n)) PlayerData::CoinBalance(std::max(n, 0));
    if (ParseInt(Find(params, "IAPSuccessCount"), n)) PlayerData::IAPSuccessCount(std::max(n, 0));
    // Both tests must pass, so an id such as 20230231, which names no real day, leaves the stored
    // date as it was.
    if (ParseInt(Find(params, "InstallDateID"), n) && DateIdToTicks(n, date)) PlayerData::InstallDate(date);
    if (ParseBool(Find(params, "PuzzleModeSocialUnlocked"), b)) PlayerData::PuzzleModeSocialUnlocked(b);
    if (ParseInt(Find(params, "LastActiveDateID"), n) && DateIdToTicks(n, date)) PlayerData::LastActiveDate(date);
    if (ParseInt(Find(params, "TokenBalance"), n)) PlayerData::GamesLeftToPlayBeforeBlock(std::max(n, 0));
    if (ParseInt(Find(params, "TotalActiveDaysSinceInstall"), n))
      PlayerData::TotalActiveDaysSinceInstall(std::max(n, 0));
    if (ParseBool(Find(params, "UserDisabledPushNotifications"), b)) PlayerData::UserDisabledPushNotifications(b);
    if (const std::string* v = Find(params, "UserID")) PlayerData::userId(*v);
    // Each of the two keys holds ten comma-separated counts, one for each difficulty index from 0
    // to 9.
    for (const char* key : {"GamesPlayedDiff", "GamesWonDiff"}) {
      const std::string* v = Find(params, key);
      if (v == nullptr) continue;
      std::vector<std::string> pieces;
      std::size_t start = 0;
      // Allows an eleventh piece on purpose: a list that is too long then ends with 11 pieces and
      // fails the test for exactly 10, instead of passing as a shortened list. It also bounds the
      // work on a very long text.
      while (pieces.size() <= 10) {
        const std::size_t comma = v->find(',', start);
        pieces.push_back(v->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      // A list of the wrong length is dropped as a whole, since its counts could not be matched to
      // difficulties.
      if (pieces.size() != 10) continue;
      for (int i = 0; i < 10; ++i) {
        std::int32_t c = 0;
        // A malformed piece counts as 0 and does not shift the others: "5,x,7,..." stores 5, 0 and
        // 7 at places 0, 1 and 2.
        if (!plat::ParseInt32(pieces[static_cast<std::size_t>(i)], c)) c = 0;
        c = std::max(c, 0);
        if (std::string_view(key) == "GamesPlayedDiff") PlayerData::GamesPlayedDiffSet(i, c);
        else PlayerData::GamesWonDiffSet(i, c);
      }
    }
    // The result is not used, so refused score tables do not make the migration fail.
    updateLocalHighScoresFromDynamicLink(params);
    // While this setting is on, `OnLeaderboardScoresLoaded` returns at once, so loaded boards are
    // not merged with the stored best.
    if (ParseBool(Find(params, "onlylocalhighscore"), b)) PlayerData::OnlyLocalHighScore(b);
    if (ParseBool(Find(params, "noiaps"), b)) PlayerData::NoIaps(b);
    if (ParseBool(Find(params, "quarlesgui"), b)) PlayerData::QuarlesGui(b);
    if (IsShow(params)) drawCongratsMessage(params);
    return result;
  }

  // The two ball-set rows.
  if (GlompSpace::RemoteConfigSettings::instance().DisableAllDynamicLinkGlompSets()) return false;
  const std::string* name = Find(params, "glompsetName");
  const std::string* expiryV = Find(params, "glompsetExpirationDate");
  if (name == nullptr || expiryV == nullptr || name->empty()) return false;
  std::int32_t expiry = 0;
  // A malformed date becomes 0. The set is then still loaded now, but at the next menu start 0 is
  // below today's id and `loadNewGlompSetIfNeeded` goes by the remote settings instead.
  if (!plat::ParseInt32(*expiryV, expiry)) expiry = 0;
  if (t == "remoteglompset") {
    const std::string* base = Find(params, "urlBase");
    const std::string* ext = Find(params, "fileExtension");
    if (base == nullptr || ext == nullptr || base->empty()) return false;
    if (!GameLinks::loadRemoteGlompSet) return false;  // no ball-skin service in this build
    // True means that the name and extension were accepted and the download was requested, not
    // that the pictures have arrived. The choice is stored only after this, so that a refused set
    // is not tried again at each menu start.
    if (!GameLinks::loadRemoteGlompSet(*base, *name, *ext)) return false;
    PlayerData::DynamicLinkRemoteGlompSetType("LoadFromLink");
    PlayerData::DynamicLinkRemoteGlompSetUrlBase(*base);
    PlayerData::DynamicLinkRemoteGlompSetName(*name);
    PlayerData::DynamicLinkRemoteGlompSetfileExtension(*ext);
    // `loadNewGlompSetIfNeeded` reads these five values back at menu start and follows them up to
    // and including the expiry day.
    PlayerData::DynamicLinkRemoteGlompSetExpirationDateID(expiry);
    return true;
  }
  if (!GameLinks::loadGlompSetByName) return false;
  if (!GameLinks::loadGlompSetByName(*name)) return false;
  // The address and extension of an earlier "LoadFromLink" choice may stay stored; they are not
  // read while the type is "LoadByName".
  PlayerData::DynamicLinkRemoteGlompSetType("LoadByName");
  PlayerData::DynamicLinkRemoteGlompSetName(*name);
  PlayerData::DynamicLinkRemoteGlompSetExpirationDateID(expiry);
  return true;
}

// Both tables are parsed and checked in full before the first score is written, so a bad table
// changes nothing.
bool GameManager::updateLocalHighScoresFromDynamicLink(const LinkParams& params) {
  const auto scoresJ = TableJson(params, "local_highScore2dArray", "intArray1D");
  const auto namesJ = TableJson(params, "local_scoreName2dArray", "stringArray1D");
  if (!scoresJ || !namesJ) return false;
  // Indexing a const JSON object by a missing key is undefined; `TableJson` has already made sure
  // that this one exists.
  for (const auto& name : (*namesJ)["stringArray1D"])
    if (!name.is_string() || name.get_ref<const std::string&>().size() > LinkGrants::kMaxScoreNameBytes) return false;
  const auto scores = TwoDIntArrayForJson::FromJsonValue(*scoresJ);
  const auto names = TwoDStringArrayForJson::FromJsonValue(*namesJ);
  if (!scores || !names) return false;
  const auto s = scores->intArray2D();
  const auto n = names->stringArray2D();
  if (!s || !n) return false;
  // The loops rely on `TableJson` having required at least `kDifficultyCount` by 10 entries in
  // both tables; larger tables are accepted and their surplus is ignored.
  for (int i = 0; i < kDifficultyCount; ++i)
    for (int j = 0; j < 10; ++j) {
      const std::int32_t score = (*s)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      // A negative score marks a place to leave alone: the stored score and name there both stay.
      if (score < 0) continue;
      PlayerData::HighScoreSet(i, j, score);
      PlayerData::ScoreNameSet(i, j, (*n)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    }
  // Called once after the loops, so that the local scores are written out with all the places
  // updated.
  if (shellHooks.WriteLocalScores) shellHooks.WriteLocalScores();
  return true;
}

// Checks everything before it changes anything: a link with a missing or malformed number or
// difficulty returns early and leaves the screen and the stored settings as they were.
void GameManager::onSelectGameFromDeepLinkClicked(const LinkParams& params) {
  const std::string* number = Find(params, "game_number");
  const std::string* diff = Find(params, "diff");
  if (number == nullptr || diff == nullptr || number->empty() || diff->empty()) return;
  std::string_view d = *diff;
  while (!d.empty() && std::isspace(static_cast<unsigned char>(d.front()))) d.remove_prefix(1);
  while (!d.empty() && std::isspace(static_cast<unsigned char>(d.back()))) d.remove_suffix(1);
  std::int32_t dv = 0, gv = 0;
  // The range test comes before the cast to `Difficulty` below, so no value outside the
  // difficulties is stored.
  if (!plat::ParseInt32(d, dv) || dv < 0 || dv >= kDifficultyCount) return;
  if (number->front() == ' ' || number->back() == ' ' || !plat::ParseInt32(*number, gv)) return;
  PlayerData::UseGameNumber(true);
  // Keeps the last five digits: 1234567 becomes 34567.
  PlayerData::GameNumber(gv % 100000);
  PlayerData::difficulty(static_cast<Difficulty>(dv));
  clearScreenBeforeStartingNewGameFromLink();
  // Must follow the clearing, which ends in MODE_DO_NOTHING; in the other order the new game's
  // mode would be overwritten.
  SetMode(MODE_NEWGAME, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  onOrientaionChanged();
}

// Closes whatever could lie over or under the new game: question and info windows, settings,
// prompts, pause objects, side panel, tutorial, menu and the old board. It leaves the game in
// MODE_DO_NOTHING, so the caller has to start the next mode itself.
void GameManager::clearScreenBeforeStartingNewGameFromLink() {
  // The objects are reached through references that may be empty, so a window that does not exist
  // is passed over.
  auto hide = [](const eng::Ref<eng::GameObject>& object) {
    if (eng::GameObject* g = object.get()) g->SetActive(false);
  };
  hide(QuestionContainer);
  hide(InfoContainer);
  hide(InfoContainerTextMesh);
  HideMainSettingsScreen();
  RateUsMessage::CloseUnansweredBeforeLinkGame();
  // The push prompt counts as not yet asked when a link game takes its place.
  if (FCMOptInMessage && FCMOptInMessage->activeSelf()) {
    FCMOptInMessage->SetActive(false);
    PlayerData::UserPromptedToActivateFcm(false);
  }
  ShowAllPauseObjects(false);
  if (leftMenuScript && leftMenuScript->IsPanelOpen()) leftMenuScript->ClosePanel();
  TintBackdrop(false);
  HideTutorial();
  // Whatever popup was open has just been hidden without its button being pressed, so the flag
  // that the button would have cleared is cleared here.
  popupBeforeMenuShowing = false;
  SetMode(MODE_DO_NOTHING, DONT_SET_OLD_MODE, MODE_POPUP_BEFORE_MENU);
  hide(PlayFieldContainerGameCanvas);
  hide(MenuScreen);
}

// Tries three forms in a fixed order, and the first that is present decides: an enciphered set in
// "v", a Puzzle key, then a plain "url_type". A link with "v" is finished there even when the
// value does not open, so its plain parameters are not used as a substitute.
void GameManager::handleDynamicLinkReceived(const std::string& url) {
  if (url.empty()) return;
  const Params set = GlompUtilities::GetParams(url);
  if (const std::string* v = Find(set, "v")) {
    const std::string passphrase = GlompSpace::RemoteConfigSettings::instance().EncryptionKey();
    // Covers both the deciphering and the handling of the inner set, so an exception from either
    // is logged and shown as an expired bonus instead of leaving this function.
    try {
      std::string plain;
      if (GameLinks::Decipher) plain = GameLinks::Decipher(GlompUtilities::UnescapeQueryPart(*v), passphrase);
      // A value that does not decipher gives no set: nothing is shown (the cipher reports it).
      const Params inner = GlompUtilities::KeyValueStringToDict(plain);
      if (!inner.empty()) HandleDeepLink(inner, true, true, true);
    } catch (const std::exception& e) {
      plat::LogError(std::string("link: ") + e.what());
      drawExpiredMessage(false, true);
    }
    return;
  }
  if (const std::string* key = Find(set, "puzzlekey")) {
    // Only the deployment's Puzzle password opens Puzzle; an empty password opens nothing.
    const std::string password = GlompSpace::RemoteConfigSettings::instance().PuzzleUnlockKey();
    if (!password.empty() && *key == password) Prefs::ShowPuzzleUnlockedMessageIfUnlocked();
    else plat::LogInfo("link: a Puzzle key that is not the Puzzle password was ignored");
    return;
  }
  const GlompSpace::RemoteConfigSettings& remote = GlompSpace::RemoteConfigSettings::instance();
  // A link that was not enciphered can only offer a numbered game, and only while both remote
  // settings allow it. Types that grant goods or change the player's data have to come in "v" on
  // this path.
  if (const std::string* type = Find(set, "url_type"))
    if (remote.AllowDecryptedDeepLink() && LowerTrim(*type) == "select_game" &&
        remote.AllowDecryptedDeepLinkSelectGame())
      HandleDeepLink(set, false, false, true);
}
