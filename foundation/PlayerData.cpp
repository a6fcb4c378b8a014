/*
 * Keeps the player's settings and statistics in the platform's preference store. Most settings are
 * an overloaded pair, where the form without arguments reads and the form with a value writes.
 * Both go through small typed helpers that reach the store through Store(), and the first such
 * access runs CheckSanity(), which repairs values out of range before the caller gets its answer.
 * Tables are kept as one packed string per row, so changing a cell rewrites its whole row. The
 * background choices are the exception: they live in memory and are rebuilt from defaults.
 */
#include "foundation/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/AnalyticsComponent.h"
#include "foundation/PlayerDataAccess.h"
#include "foundation/PlayerPrefsEx.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace playerdata_detail {

namespace {
// False until CheckSanity() begins; Store() uses it to run the check on the first access.
bool g_sanityStarted = false;
}  // namespace

// Helpers must fetch the store here and not from the platform directly, or a read could return a
// value CheckSanity() has not yet repaired. The check calls accessors that come back here, which
// works because it sets the flag before anything else.
plat::PreferenceStore& Store() {
  if (!g_sanityStarted) PlayerData::CheckSanity();
  return plat::GetPreferenceStore();
}

// Passing false makes the next Store() call run the sanity check again.
void SetSanityStarted(bool started) { g_sanityStarted = started; }

// The D form returns the default for a missing key without writing it, so the key stays absent and
// a later change of default reaches players who never set the value.
std::int32_t IntD(const std::string& key, std::int32_t def) {
  auto& s = Store();
  return s.HasKey(key) ? s.GetInt(key) : def;
}
// The W form stores the default on the first read. From then on the key exists, and changing the
// default in code no longer affects that player.
std::int32_t IntW(const std::string& key, std::int32_t def) {
  auto& s = Store();
  if (!s.HasKey(key)) s.SetInt(key, def);
  return s.GetInt(key);
}
void SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }

// Booleans are stored as integers, and anything above 0 counts as true: 2 reads as true, -1 as
// false.
bool BoolD(const std::string& key, bool def) {
  auto& s = Store();
  return s.HasKey(key) ? s.GetInt(key) > 0 : def;
}
// Same storage as BoolD, but a read of a missing key writes 1 or 0 for the default.
bool BoolW(const std::string& key, bool def) {
  auto& s = Store();
  if (!s.HasKey(key)) s.SetInt(key, def ? 1 : 0);
  return s.GetInt(key) > 0;
}
bool BoolT(const std::string& key) { return BoolD(key, true); }
void SetBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }

float FloatD(const std::string& key, float def) {
  auto& s = Store();
  return s.HasKey(key) ? s.GetFloat(key) : def;
}
void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }

std::string TextD(const std::string& key, const std::string& def) {
  auto& s = Store();
  return s.HasKey(key) ? s.GetString(key) : def;
}
std::string TextW(const std::string& key, const std::string& def) {
  auto& s = Store();
  if (!s.HasKey(key)) s.SetString(key, def);
  return s.GetString(key);
}
// Stores the text unchanged. Callers that pack several texts into one value must strip the
// delimiter first, as PlayerNames does.
void SetText(const std::string& key, const std::string& value) { Store().SetString(key, value); }

// There is no HasKey test and no default here: for a missing key, toDateTime receives whatever
// GetString returns.
plat::Ticks DateM(const std::string& key) { return PlayerPrefsEx::toDateTime(Store().GetString(key)); }
void SetDate(const std::string& key, plat::Ticks value) {
  Store().SetString(key, plat::ToText(static_cast<std::int64_t>(value)));
}

// Builds the key of one table row from the base name and the row number. The format is part of the
// saved data: changing it would leave the existing rows unread.
std::string RowKey(const char* base, int row) { return plat::Format(PlayerData::KEY_ROW_FORMAT, base, row); }

// Logs a warning and returns false for a value outside 0 to kDifficultyCount - 1, so that a caller
// can drop the request.
bool ValidDifficulty(Difficulty d, const char* what) {
  if (d >= 0 && d < kDifficultyCount) return true;
  plat::LogWarning(plat::Format("PlayerData: {0} for difficulty {1} ignored", what, static_cast<int>(d)));
  return false;
}

// Uses the same format as RowKey but puts the difficulty's name in place of a number, so renaming
// a difficulty would also change its keys.
std::string DifficultyKey(const char* base, Difficulty d) {
  return plat::Format(PlayerData::KEY_ROW_FORMAT, base, DifficultyName(d));
}

// A delimiter inside a cell would split it in two when the row is unpacked and shift the later
// cells one column along, so it is removed before packing.
std::string WithoutDelimiter(const std::string& text) {
  std::string out = text;
  std::erase(out, PlayerPrefsEx::cDelimiter);
  return out;
}

// Adds in 64 bits and clamps to the 32-bit range, so a full counter stays put instead of wrapping
// to a negative: 2147483647 + 1 gives 2147483647.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

namespace {
// Tells whether the index may be used and logs a warning if not. The callers then return a
// fallback value or leave the store untouched.
bool IndexOk(int index, std::size_t limit, const char* key) {
  if (index >= 0 && static_cast<std::size_t>(index) < limit) return true;
  plat::LogWarning(plat::Format("PlayerData: index {0} of {1} is out of range", index, key));
  return false;
}
}  // namespace

// A missing key gives length zeros and writes nothing. A stored array comes back at its stored
// size, which may be shorter or longer than length, so callers must not index it without checking.
std::vector<std::int32_t> IntArray::Read() const {
  auto& s = Store();
  if (!s.HasKey(key)) return std::vector<std::int32_t>(length, 0);
  return PlayerPrefsEx::unpackIntArray(s.GetString(key));
}
void IntArray::Write(const std::vector<std::int32_t>& value) const { Store().SetString(key, PlayerPrefsEx::pack(value)); }

// The limit is the larger of the declared length and the stored size. With length 5 and 3 stored
// numbers, index 4 is valid and reads 0; with 8 stored, index 7 is still readable.
std::int32_t IntArray::Get(int index) const {
  auto a = Read();
  if (!IndexOk(index, std::max<std::size_t>(length, a.size()), key)) return 0;
  return static_cast<std::size_t>(index) < a.size() ? a[index] : 0;
}
// Reads the whole array, changes one element and writes everything back. An index out of range
// changes nothing.
void IntArray::Set(int index, std::int32_t value) const {
  auto a = Read();
  if (!IndexOk(index, std::max<std::size_t>(length, a.size()), key)) return;
  // A short stored array is padded with zeros first; without this an index that passed the check
  // could lie past the end.
  if (a.size() < static_cast<std::size_t>(length)) a.resize(length, 0);
  a[index] = value;
  Write(a);
}
// Works like Set, but adds to the old element with SaturatingAdd, so a counter stops at the 32-bit
// limits. A negative amount counts down.
void IntArray::Increment(int index, std::int32_t amount) const {
  auto a = Read();
  if (!IndexOk(index, std::max<std::size_t>(length, a.size()), key)) return;
  if (a.size() < static_cast<std::size_t>(length)) a.resize(length, 0);
  a[index] = SaturatingAdd(a[index], amount);
  Write(a);
}
// This is the stored size, not the declared length; the two agree while the key is missing, and
// can differ once an array has been written.
int IntArray::Length() const { return static_cast<int>(Read().size()); }

namespace {
// Loads one row for access to a single cell. The unpack and pack arguments let number and text
// tables share it. Cells beyond the default's width are kept, so a later write of the row
// preserves them.
template <typename T, typename Unpack, typename Pack>
std::vector<T> ReadRowForElement(const std::string& k, const std::vector<T>& def, Unpack unpack, Pack pack) {
  auto& s = Store();
  // Even a plain Get of one cell therefore creates the row in the store, whereas ReadAll leaves
  // missing rows missing.
  if (!s.HasKey(k)) s.SetString(k, pack(def));
  auto row = unpack(s.GetString(k));
  // A damaged short row is completed from the default so its cells stay addressable.
  for (std::size_t i = row.size(); i < def.size(); ++i) row.push_back(def[i]);
  return row;
}
}  // namespace

// An index outside the table returns fill. The final r[column] relies on DefaultRow() giving at
// least width cells, since that is the size a short row is completed to.
std::int32_t IntRows::Get(int row, int column) const {
  if (!IndexOk(row, rows, base) || !IndexOk(column, width, base)) return fill;
  auto r = ReadRowForElement(RowKey(base, row), DefaultRow(), PlayerPrefsEx::unpackIntArray,
                             [](const std::vector<std::int32_t>& v) { return PlayerPrefsEx::pack(v); });
  return r[column];
}
// Replaces one cell by reading, changing and rewriting its row; the other rows are separate keys
// and are not touched.
void IntRows::Set(int row, int column, std::int32_t value) const {
  if (!IndexOk(row, rows, base) || !IndexOk(column, width, base)) return;
  const std::string k = RowKey(base, row);
  auto r = ReadRowForElement(k, DefaultRow(), PlayerPrefsEx::unpackIntArray,
                             [](const std::vector<std::int32_t>& v) { return PlayerPrefsEx::pack(v); });
  r[column] = value;
  Store().SetString(k, PlayerPrefsEx::pack(r));
}
// Same read and rewrite as Set, with the sum held at the 32-bit limits.
void IntRows::Increment(int row, int column, std::int32_t amount) const {
  if (!IndexOk(row, rows, base) || !IndexOk(column, width, base)) return;
  const std::string k = RowKey(base, row);
  auto r = ReadRowForElement(k, DefaultRow(), PlayerPrefsEx::unpackIntArray,
                             [](const std::vector<std::int32_t>& v) { return PlayerPrefsEx::pack(v); });
  r[column] = SaturatingAdd(r[column], amount);
  Store().SetString(k, PlayerPrefsEx::pack(r));
}
// Starts from a table of defaults and lays the stored cells over it. The result is always rows by
// width: short rows keep defaults at the end, and cells past width are left out.
std::vector<std::vector<std::int32_t>> IntRows::ReadAll() const {
  auto& s = Store();
  std::vector<std::vector<std::int32_t>> table(rows, DefaultRow());
  for (int d = 0; d < rows; ++d) {
    const std::string k = RowKey(base, d);
    if (!s.HasKey(k)) continue;
    auto stored = PlayerPrefsEx::unpackIntArray(s.GetString(k));
    for (int i = 0; i < width && static_cast<std::size_t>(i) < stored.size(); ++i) table[d][i] = stored[i];
  }
  return table;
}
// Writes each row key, including those the argument lacks. Passing 2 rows to a table of 5 puts
// rows 2 to 4 back to their defaults, so to change part of a table, start from ReadAll() or use
// Set(). Surplus rows and cells are ignored.
void IntRows::WriteAll(const std::vector<std::vector<std::int32_t>>& table) const {
  for (int d = 0; d < rows; ++d) {
    auto row = DefaultRow();
    if (static_cast<std::size_t>(d) < table.size())
      for (int i = 0; i < width && static_cast<std::size_t>(i) < table[d].size(); ++i) row[i] = table[d][i];
    Store().SetString(RowKey(base, d), PlayerPrefsEx::pack(row));
  }
}

// The text counterpart of IntRows::Get, with each cell of the default row equal to fill.
std::string TextRows::Get(int row, int column) const {
  if (!IndexOk(row, rows, base) || !IndexOk(column, width, base)) return fill;
  auto r = ReadRowForElement(RowKey(base, row), std::vector<std::string>(width, fill), PlayerPrefsEx::unpackStringArray,
                             [](const std::vector<std::string>& v) { return PlayerPrefsEx::pack(v); });
  return r[column];
}
// The value is stored without delimiters, so reading it back can give a shorter text than was
// passed in.
void TextRows::Set(int row, int column, const std::string& value) const {
  if (!IndexOk(row, rows, base) || !IndexOk(column, width, base)) return;
  const std::string k = RowKey(base, row);
  auto r = ReadRowForElement(k, std::vector<std::string>(width, fill), PlayerPrefsEx::unpackStringArray,
                             [](const std::vector<std::string>& v) { return PlayerPrefsEx::pack(v); });
  r[column] = WithoutDelimiter(value);
  Store().SetString(k, PlayerPrefsEx::pack(r));
}
// Like IntRows::ReadAll, this fills gaps from the default and writes nothing.
std::vector<std::vector<std::string>> TextRows::ReadAll() const {
  auto& s = Store();
  std::vector<std::vector<std::string>> table(rows, std::vector<std::string>(width, fill));
  for (int d = 0; d < rows; ++d) {
    const std::string k = RowKey(base, d);
    if (!s.HasKey(k)) continue;
    auto stored = PlayerPrefsEx::unpackStringArray(s.GetString(k));
    for (int i = 0; i < width && static_cast<std::size_t>(i) < stored.size(); ++i) table[d][i] = stored[i];
  }
  return table;
}
// As with the number tables, rows and cells missing from the argument are overwritten with fill;
// each given cell loses its delimiters.
void TextRows::WriteAll(const std::vector<std::vector<std::string>>& table) const {
  for (int d = 0; d < rows; ++d) {
    std::vector<std::string> row(width, fill);
    if (static_cast<std::size_t>(d) < table.size())
      for (int i = 0; i < width && static_cast<std::size_t>(i) < table[d].size(); ++i)
        row[i] = WithoutDelimiter(table[d][i]);
    Store().SetString(RowKey(base, d), PlayerPrefsEx::pack(row));
  }
}

}  // namespace playerdata_detail

using namespace playerdata_detail;

namespace {

// Serves as the list when no names are stored, completes a shorter stored list, and sets the
// smallest index range PlayerNamesSet accepts. The position in the list is the player's index.
const std::vector<std::string> kDefaultPlayerNames = {"Tobb", "Vug",   "Orlanthe", "Tumo",
                                                      "Glint", "Wendrel", "Prong", "Dullbones"};

// Empty until UseBkg() is first called. The flags are kept in memory alone and start from the
// defaults again in each process.
std::optional<std::vector<bool>> g_useBkg;

// Callers name the same accessor twice, and the pointer types select the reading and the writing
// overload. The value is read again for the upper test, and nothing is written when it already
// lies within lo to hi, both included.
void Clamp(std::int32_t (*get)(), void (*set)(std::int32_t), std::int32_t lo, std::int32_t hi) {
  if (get() < lo) set(lo);
  if (get() > hi) set(hi);
}
void AtLeastZero(std::int32_t (*get)(), void (*set)(std::int32_t)) {
  if (get() < 0) set(0);
}
// Unlike Clamp, a bad value goes to reset and not to the nearest bound, which suits numbers that
// pick an item rather than measure an amount. Both bounds are allowed values.
void ResetUnlessWithin(std::int32_t (*get)(), void (*set)(std::int32_t), std::int32_t lo, std::int32_t hi,
                       std::int32_t reset) {
  const std::int32_t v = get();
  if (v < lo || v > hi) set(reset);
}

// Played and won counts of one statistic: neither negative, and no more wins than games.
template <typename GetP, typename SetP, typename GetW, typename SetW>
void ClampPlayedWon(GetP getPlayed, SetP setPlayed, GetW getWon, SetW setWon) {
  // Played is repaired first because it caps the wins: played -3 and won 5 become 0 and 0.
  if (getPlayed() < 0) setPlayed(0);
  if (getWon() < 0) setWon(0);
  if (getWon() > getPlayed()) setWon(getPlayed());
}

}  // namespace

// The next UseBkg() call rebuilds the default flags. A reference obtained from UseBkg() earlier is
// no longer valid after this.
void playerdata_detail::ForgetSettingCaches() {
  g_useBkg.reset();
}

// Puts the in-memory state back to that of a new process, so the next access checks the stored
// values again. It leaves the flag cleared as its last step.
void PlayerData::ForgetProcessState() {
  ForgetSettingCaches();
  ForgetStatsCaches();
  ForgetShellCaches();
  SetSanityStarted(false);
}

// Runs once per process before the first access completes; every read goes through the
// getter and every change through the setter, so form-W keys get their defaults written.
void PlayerData::CheckSanity() {
  // This has to come first: the accessors below call Store(), which would otherwise start this
  // check again without end.
  SetSanityStarted(true);

  // The two sides are clamped separately. Both limit pairs, 500 x 375 and 3000 x 2250, are 4:3, as
  // is the default 2400 x 1800, but a stored pair need not keep that ratio.
  Clamp(WindowX, WindowX, 500, 3000);
  Clamp(WindowY, WindowY, 375, 2250);
  {
    // The unsigned cast turns a negative number into a huge one, -1 into 4294967295, so one
    // comparison catches both ends. DIFF_CUSTOM is replaced too, so a custom choice does not carry
    // over to the next process. The setter also calls the difficulty hook if one is installed.
    const auto d = static_cast<std::uint32_t>(difficulty());
    if (d > DIFF_ARMAGEDDON || d == DIFF_CUSTOM) difficulty(DIFF_CHILD);
  }
  {
    // The limit depends on CustomBig: 15 stored columns stay 15 when it is off and become 13 when
    // it is on. Switching CustomBig later does not adjust the columns until the next check.
    const std::int32_t bound = CustomBig() ? 13 : 17;
    if (CustomColumns() > bound) CustomColumns(bound);
    if (CustomColumns() < 1) CustomColumns(1);
  }
  Clamp(CustomSkulls, CustomSkulls, 0, 50);
  Clamp(MagicFrequency, MagicFrequency, 0, 4);
  {
    // A damaged real (not a number) would stall the game clock; it gets the default.
    if (std::isnan(GameSpeed())) GameSpeed(1.0f);
    // Not-a-number fails both range comparisons, which is why it is handled before them. The
    // comparison is made in double, where 0.01f is slightly below 0.01, so a stored 0.01f is
    // simply written again with the same value.
    if (static_cast<double>(GameSpeed()) < 0.01) GameSpeed(0.01f);
    if (GameSpeed() > 100.0f) GameSpeed(100.0f);
  }
  Clamp(SoundVolume, SoundVolume, 0, 100);
  Clamp(MusicVolume, MusicVolume, 0, 100);
  Clamp(MinimumFramePeriod, MinimumFramePeriod, 0, 100);
  AtLeastZero(TotalGames, TotalGames);
  {
    // The getter casts the stored integer to the enum without checking it, so the known values are
    // compared here one by one.
    const auto order = PuzzleOrder();
    if (order != PUZZ_NUMERIC && order != PUZZ_RANDOM && order != PUZZ_SEMIRANDOM) PuzzleOrder(PUZZ_NUMERIC);
  }
  ResetUnlessWithin(CurrentPlayer, CurrentPlayer, 0, kPlayerCount, 0);
  AtLeastZero(ActiveDaysInARow, ActiveDaysInARow);
  AtLeastZero(TotalActiveDaysSinceInstall, TotalActiveDaysSinceInstall);
  for (int i = 0; i < PersonalHighScoresLength(); ++i)
    if (PersonalHighScoresGet(i) < 0) PersonalHighScoresSet(i, 0);
  ResetUnlessWithin(StartingLevel, StartingLevel, 0, 49, 0);
  LastScoreName(AnalyticsComponent::CutToUtf16Units(LastScoreName(), 29));
  AtLeastZero(GamesLeftToPlayBeforeBlock, GamesLeftToPlayBeforeBlock);

  // The accessor names are overloaded, so a template parameter could not be deduced from them; the
  // lambdas select the overload and, further down, also carry the player and difficulty indices.
  ClampPlayedWon([] { return GamesPlayed(); }, [](std::int32_t v) { GamesPlayed(v); },
                 [] { return GamesWon(); }, [](std::int32_t v) { GamesWon(v); });
  for (int d = 0; d < kStatsDifficultyCount; ++d)
    ClampPlayedWon([d] { return GamesPlayedDiffGet(d); }, [d](std::int32_t v) { GamesPlayedDiffSet(d, v); },
                   [d] { return GamesWonDiffGet(d); }, [d](std::int32_t v) { GamesWonDiffSet(d, v); });
  // Each played and won pair is repaired by itself. A player's totals are not compared with the
  // sum of the counts per difficulty.
  for (int p = 0; p < kPlayerCount; ++p) {
    ClampPlayedWon([p] { return PlayerGamesPlayedGet(p); }, [p](std::int32_t v) { PlayerGamesPlayedSet(p, v); },
                   [p] { return PlayerGamesWonGet(p); }, [p](std::int32_t v) { PlayerGamesWonSet(p, v); });
    if (TournWinsGet(p) < 0) TournWinsSet(p, 0);
    if (TournLossesGet(p) < 0) TournLossesSet(p, 0);
    if (TournTiesGet(p) < 0) TournTiesSet(p, 0);
    for (int d = 0; d < kStatsDifficultyCount; ++d)
      ClampPlayedWon(
          [p, d] { return PlayerGamesPlayedDiffGet(p, d); },
          [p, d](std::int32_t v) { PlayerGamesPlayedDiffSet(p, d, v); },
          [p, d] { return PlayerGamesWonDiffGet(p, d); }, [p, d](std::int32_t v) { PlayerGamesWonDiffSet(p, d, v); });
  }
  ResetUnlessWithin(WhichGraphicsSet, WhichGraphicsSet, 0, 15, 0);
  // This writes the text back whether or not it was cut, so the key exists once the check has run.
  PuzzleLevelFilename(AnalyticsComponent::CutToUtf16Units(PuzzleLevelFilename(), 299));
  ResetUnlessWithin(UseSmallGlompGraphics, UseSmallGlompGraphics, 0, 2, 0);
}

// ---- Game set-up -----------------------------------------------------------------------
Difficulty PlayerData::difficulty() { return static_cast<Difficulty>(IntW(KEY_DIFFICULTY, DIFF_CHILD)); }
// Stores first and calls the hook afterwards, so a hook that reads difficulty() sees the new
// value. The hook may be empty. The value is not checked here.
void PlayerData::difficulty(Difficulty value) {
  SetInt(KEY_DIFFICULTY, value);
  if (Hooks::UpdateIsDifficultyLocked) Hooks::UpdateIsDifficultyLocked();
}
bool PlayerData::CustomBig() { return BoolW(KEY_CUSTOM_BIG, true); }
void PlayerData::CustomBig(bool value) { SetBool(KEY_CUSTOM_BIG, value); }
std::int32_t PlayerData::CustomColumns() { return IntD(KEY_CUSTOM_COLUMNS, 10); }
// Like most setters here, this stores the number as given; the limits are applied by
// CheckSanity(), so within a run the caller has to keep to them.
void PlayerData::CustomColumns(std::int32_t value) { SetInt(KEY_CUSTOM_COLUMNS, value); }
std::int32_t PlayerData::CustomRows() { return IntD(KEY_CUSTOM_ROWS, 5); }
void PlayerData::CustomRows(std::int32_t value) { SetInt(KEY_CUSTOM_ROWS, value); }
std::int32_t PlayerData::CustomSkulls() { return IntD(KEY_CUSTOM_SKULLS, 7); }
void PlayerData::CustomSkulls(std::int32_t value) { SetInt(KEY_CUSTOM_SKULLS, value); }
std::int32_t PlayerData::CustomDangerBar() { return IntD(KEY_CUSTOM_DANGER_BAR, 10); }
void PlayerData::CustomDangerBar(std::int32_t value) { SetInt(KEY_CUSTOM_DANGER_BAR, value); }
std::int32_t PlayerData::MagicFrequency() { return IntD(KEY_MAGIC_FREQUENCY, 1); }
void PlayerData::MagicFrequency(std::int32_t value) { SetInt(KEY_MAGIC_FREQUENCY, value); }
float PlayerData::GameSpeed() { return FloatD(KEY_GAME_SPEED, 1.0f); }
// Stores any real, including one outside 0.01 to 100, which then stays in force until the next
// sanity check.
void PlayerData::GameSpeed(float value) { SetFloat(KEY_GAME_SPEED, value); }
std::int32_t PlayerData::MinimumFramePeriod() { return IntD(KEY_MINIMUM_FRAME_PERIOD, 20); }
void PlayerData::MinimumFramePeriod(std::int32_t value) { SetInt(KEY_MINIMUM_FRAME_PERIOD, value); }
std::int32_t PlayerData::StartingLevel() { return IntD(KEY_STARTING_LEVEL, 0); }
void PlayerData::StartingLevel(std::int32_t value) { SetInt(KEY_STARTING_LEVEL, value); }
::PuzzleOrder PlayerData::PuzzleOrder() { return static_cast<::PuzzleOrder>(IntD(KEY_PUZZLE_ORDER, PUZZ_NUMERIC)); }
// Inside the class the accessor hides the enum of the same name, so the type has to be written
// with a leading ::.
void PlayerData::PuzzleOrder(::PuzzleOrder value) { SetInt(KEY_PUZZLE_ORDER, value); }
bool PlayerData::UseGameNumber() { return BoolW(KEY_USE_GAME_NUMBER, false); }
void PlayerData::UseGameNumber(bool value) { SetBool(KEY_USE_GAME_NUMBER, value); }
std::int32_t PlayerData::GameNumber() { return IntD(KEY_GAME_NUMBER, 0); }
void PlayerData::GameNumber(std::int32_t value) { SetInt(KEY_GAME_NUMBER, value); }
bool PlayerData::RunGOTD() { return BoolW(KEY_RUN_GOTD, false); }
void PlayerData::RunGOTD(bool value) { SetBool(KEY_RUN_GOTD, value); }
std::int32_t PlayerData::GOTDCode() { return IntD(KEY_GOTD_CODE, 0); }
void PlayerData::GOTDCode(std::int32_t value) { SetInt(KEY_GOTD_CODE, value); }
bool PlayerData::EvilJourney() { return BoolW(KEY_EVIL_JOURNEY, false); }
void PlayerData::EvilJourney(bool value) { SetBool(KEY_EVIL_JOURNEY, value); }

// ---- Players ---------------------------------------------------------------------------
std::int32_t PlayerData::CurrentPlayer() { return IntD(KEY_CURRENT_PLAYER, 0); }
void PlayerData::CurrentPlayer(std::int32_t value) { SetInt(KEY_CURRENT_PLAYER, value); }
// Returns the default names without storing them while the key is missing. A stored list is
// returned as it is and may hold fewer names than the defaults; use PlayerNamesGet for a lookup
// that covers the gap.
std::vector<std::string> PlayerData::PlayerNames() {
  auto& s = Store();
  if (!s.HasKey(KEY_PLAYER_NAMES)) return kDefaultPlayerNames;
  return PlayerPrefsEx::unpackStringArray(s.GetString(KEY_PLAYER_NAMES));
}
// Replaces the whole list with exactly the names given, less their delimiters; a shorter list is
// not completed.
void PlayerData::PlayerNames(const std::vector<std::string>& value) {
  std::vector<std::string> clean;
  for (auto& name : value) clean.push_back(WithoutDelimiter(name));
  SetText(KEY_PLAYER_NAMES, PlayerPrefsEx::pack(clean));
}
// Falls back from the stored list to the defaults: with 3 names stored, index 5 gives "Wendrel". A
// negative index, or one past both lists, gives an empty string without a warning.
std::string PlayerData::PlayerNamesGet(int index) {
  auto names = PlayerNames();
  if (index < 0) return {};
  if (static_cast<std::size_t>(index) < names.size()) return names[index];
  return static_cast<std::size_t>(index) < kDefaultPlayerNames.size() ? kDefaultPlayerNames[index] : std::string();
}
// The limit is the larger of the stored and the default list, so this can rename a player but not
// append one past that size.
void PlayerData::PlayerNamesSet(int index, const std::string& name) {
  auto names = PlayerNames();
  if (index < 0 || static_cast<std::size_t>(index) >= std::max(names.size(), kDefaultPlayerNames.size())) {
    plat::LogWarning(plat::Format("PlayerData: player name index {0} is out of range", index));
    return;
  }
  // Fills a short list with the default names up to its full size, so names[index] exists and the
  // players in between keep the names PlayerNamesGet already showed for them.
  for (std::size_t i = names.size(); i < kDefaultPlayerNames.size(); ++i) names.push_back(kDefaultPlayerNames[i]);
  names[index] = WithoutDelimiter(name);
  SetText(KEY_PLAYER_NAMES, PlayerPrefsEx::pack(names));
}
bool PlayerData::PlayerStatsWarn() { return BoolW(KEY_PLAYER_STATS_WARN, false); }
void PlayerData::PlayerStatsWarn(bool value) { SetBool(KEY_PLAYER_STATS_WARN, value); }

// ---- Sound -----------------------------------------------------------------------------
bool PlayerData::SoundOn() { return BoolW(KEY_SOUND_ON, true); }
void PlayerData::SoundOn(bool value) { SetBool(KEY_SOUND_ON, value); }
std::int32_t PlayerData::SoundVolume() { return IntD(KEY_SOUND_VOLUME, 70); }
// CheckSanity() holds this to 0 to 100 at the start of a process; the setter itself does not.
void PlayerData::SoundVolume(std::int32_t value) { SetInt(KEY_SOUND_VOLUME, value); }
bool PlayerData::SoundReverb() { return BoolW(KEY_SOUND_REVERB, true); }
void PlayerData::SoundReverb(bool value) { SetBool(KEY_SOUND_REVERB, value); }
bool PlayerData::NoDong() { return BoolW(KEY_NO_DONG, false); }
void PlayerData::NoDong(bool value) { SetBool(KEY_NO_DONG, value); }
bool PlayerData::AlwaysPlayPlease() { return BoolW(KEY_ALWAYS_PLAY_PLEASE, false); }
void PlayerData::AlwaysPlayPlease(bool value) { SetBool(KEY_ALWAYS_PLAY_PLEASE, value); }
bool PlayerData::MusicOn() { return BoolW(KEY_MUSIC_ON, true); }
void PlayerData::MusicOn(bool value) { SetBool(KEY_MUSIC_ON, value); }
std::int32_t PlayerData::MusicVolume() { return IntD(KEY_MUSIC_VOLUME, 50); }
void PlayerData::MusicVolume(std::int32_t value) { SetInt(KEY_MUSIC_VOLUME, value); }

// ---- Aim and fire zone -----------------------------------------------------------------
bool PlayerData::UseAimer() { return BoolW(KEY_USE_AIMER, false); }
void PlayerData::UseAimer(bool value) { SetBool(KEY_USE_AIMER, value); }
bool PlayerData::NoChildAimer() { return BoolW(KEY_NO_CHILD_AIMER, false); }
void PlayerData::NoChildAimer(bool value) { SetBool(KEY_NO_CHILD_AIMER, value); }
bool PlayerData::AskAboutCheese() {
  // Called for its side effect: a missing key gets false written to it.
  BoolW(KEY_ASK_ABOUT_CHEESE, false);
  return false;  // the question is retired; the stored value is kept but never honoured
}
void PlayerData::AskAboutCheese(bool value) { SetBool(KEY_ASK_ABOUT_CHEESE, value); }
bool PlayerData::UseGyroToAim() { return BoolW(KEY_USE_GYRO_TO_AIM, false); }
void PlayerData::UseGyroToAim(bool value) { SetBool(KEY_USE_GYRO_TO_AIM, value); }
float PlayerData::AimSensitivity() { return FloatD(KEY_AIM_SENSITIVITY, 1.0f); }
// Zero, negative numbers and not-a-number all fail the test and are stored as 1.0, so this setter
// never stores a sensitivity that is not positive.
void PlayerData::AimSensitivity(float value) { SetFloat(KEY_AIM_SENSITIVITY, value > 0.0f ? value : 1.0f); }
float PlayerData::MaxMouseTapTime() { return FloatD(KEY_MAX_MOUSE_TAP_TIME, 0.25f); }
// Zero is accepted here, unlike in AimSensitivity; a negative number or not-a-number becomes the
// default 0.25.
void PlayerData::MaxMouseTapTime(float value) { SetFloat(KEY_MAX_MOUSE_TAP_TIME, value >= 0.0f ? value : 0.25f); }
bool PlayerData::FirezoneEnabled() { return BoolW(KEY_FIREZONE_ENABLED, false); }
void PlayerData::FirezoneEnabled(bool value) { SetBool(KEY_FIREZONE_ENABLED, value); }

// Chooses which saved fire zone position applies. A normal difficulty uses its own number; a
// journey uses its stage, held to 0 to 4, so stage 7 shares the position of difficulty 4. Without
// a stage hook the stage is 0.
int PlayerData::firezoneDifficulty() {
  const int d = difficulty();
  if (d != DIFF_JOURNEY) return d;
  const int stage = Hooks::JourneyStage ? Hooks::JourneyStage() : 0;
  return std::clamp(stage, 0, 4);
}
// The key is built at each call from the current difficulty, so changing the difficulty switches
// to another saved position. The getter and the setter must build it alike, and portrait and
// landscape have separate keys.
float PlayerData::FirezoneXPortrait() { return FloatD(plat::Format(KEY_FIREZONE_X_PORTRAIT_FORMAT, firezoneDifficulty()), 0.0f); }
void PlayerData::FirezoneXPortrait(float value) { SetFloat(plat::Format(KEY_FIREZONE_X_PORTRAIT_FORMAT, firezoneDifficulty()), value); }
float PlayerData::FirezoneYPortrait() { return FloatD(plat::Format(KEY_FIREZONE_Y_PORTRAIT_FORMAT, firezoneDifficulty()), 0.0f); }
void PlayerData::FirezoneYPortrait(float value) { SetFloat(plat::Format(KEY_FIREZONE_Y_PORTRAIT_FORMAT, firezoneDifficulty()), value); }
float PlayerData::FirezoneXLandscape() { return FloatD(plat::Format(KEY_FIREZONE_X_LANDSCAPE_FORMAT, firezoneDifficulty()), 0.0f); }
void PlayerData::FirezoneXLandscape(float value) { SetFloat(plat::Format(KEY_FIREZONE_X_LANDSCAPE_FORMAT, firezoneDifficulty()), value); }
float PlayerData::FirezoneYLandscape() { return FloatD(plat::Format(KEY_FIREZONE_Y_LANDSCAPE_FORMAT, firezoneDifficulty()), 0.0f); }
void PlayerData::FirezoneYLandscape(float value) { SetFloat(plat::Format(KEY_FIREZONE_Y_LANDSCAPE_FORMAT, firezoneDifficulty()), value); }

// ---- Display and orientation -----------------------------------------------------------
bool PlayerData::ShowPauseSign() { return BoolW(KEY_SHOW_PAUSE_SIGN, true); }
void PlayerData::ShowPauseSign(bool value) { SetBool(KEY_SHOW_PAUSE_SIGN, value); }
bool PlayerData::DangerFlash() { return BoolW(KEY_DANGER_FLASH, false); }
void PlayerData::DangerFlash(bool value) { SetBool(KEY_DANGER_FLASH, value); }
bool PlayerData::ShowGlompGear() { return BoolW(KEY_SHOW_GLOMP_GEAR, true); }
void PlayerData::ShowGlompGear(bool value) { SetBool(KEY_SHOW_GLOMP_GEAR, value); }
// An integer and not a flag: CheckSanity() accepts 0, 1 and 2 and resets other numbers to 0.
std::int32_t PlayerData::UseSmallGlompGraphics() { return IntD(KEY_USE_SMALL_GLOMP_GRAPHICS, 0); }
void PlayerData::UseSmallGlompGraphics(std::int32_t value) { SetInt(KEY_USE_SMALL_GLOMP_GRAPHICS, value); }
bool PlayerData::UseFastDraw() { return BoolW(KEY_USE_FAST_DRAW, true); }
void PlayerData::UseFastDraw(bool value) { SetBool(KEY_USE_FAST_DRAW, value); }
bool PlayerData::UseFullScreen() { return BoolW(KEY_USE_FULL_SCREEN, false); }
void PlayerData::UseFullScreen(bool value) { SetBool(KEY_USE_FULL_SCREEN, value); }
// Returns the live list by reference, so a caller switches a background by changing the element in
// place. Such changes last until the caches are forgotten and are not written to the store.
std::vector<bool>& PlayerData::UseBkg() {
  // The result is not needed; the call makes sure the sanity check has run, as it would for a
  // stored setting.
  Store();
  if (!g_useBkg) {
    // All backgrounds start on except 7 and 25. These are unchecked indices, so kBackgroundCount
    // must stay above 25.
    g_useBkg.emplace(kBackgroundCount, true);
    (*g_useBkg)[7] = false;
    (*g_useBkg)[25] = false;
  }
  return *g_useBkg;
}
void PlayerData::UseBkg(const std::vector<bool>&) {}
bool PlayerData::RotationLocked() { return BoolW(KEY_ROTATION_LOCKED, false); }
void PlayerData::RotationLocked(bool value) { SetBool(KEY_ROTATION_LOCKED, value); }
std::string PlayerData::LockedDeviceOrientation() { return TextD(KEY_LOCKED_DEVICE_ORIENTATION, ""); }
void PlayerData::LockedDeviceOrientation(const std::string& value) { SetText(KEY_LOCKED_DEVICE_ORIENTATION, value); }
// Uses the D form, unlike most flags here, so asking whether the animation was shown does not
// create the key.
bool PlayerData::LandscapeAnimationShown() { return BoolD(KEY_LANDSCAPE_ANIMATION_SHOWN, false); }
void PlayerData::LandscapeAnimationShown(bool value) { SetBool(KEY_LANDSCAPE_ANIMATION_SHOWN, value); }
LANDSCAPE_ZOOM_MODE PlayerData::LandscapeZoomMode() {
  Store();
  // While zoom is turned off remotely this reports NONE but leaves the stored choice alone, so the
  // player's mode comes back when zoom is enabled again.
  if (!GlompSpace::RemoteConfigSettings::instance().EnableZoom()) return NONE;
  return static_cast<LANDSCAPE_ZOOM_MODE>(IntW(KEY_LANDSCAPE_ZOOM_MODE, NONE));
}
void PlayerData::LandscapeZoomMode(LANDSCAPE_ZOOM_MODE value) {
  SetInt(KEY_LANDSCAPE_ZOOM_MODE, value);
  // The hook gets the mode read back through the getter, not the argument: with zoom turned off it
  // receives NONE although the new value has been stored.
  if (Hooks::LandscapeZoomModeChanged) Hooks::LandscapeZoomModeChanged(LandscapeZoomMode());
}

// ---- Carried over from the desktop game ------------------------------------------------
std::int32_t PlayerData::WindowX() { return IntD(KEY_WINDOW_X, 2400); }
void PlayerData::WindowX(std::int32_t value) { SetInt(KEY_WINDOW_X, value); }
std::int32_t PlayerData::WindowY() { return IntD(KEY_WINDOW_Y, 1800); }
void PlayerData::WindowY(std::int32_t value) { SetInt(KEY_WINDOW_Y, value); }
std::int32_t PlayerData::WhichGraphicsSet() { return IntD(KEY_WHICH_GRAPHICS_SET, 0); }
void PlayerData::WhichGraphicsSet(std::int32_t value) { SetInt(KEY_WHICH_GRAPHICS_SET, value); }
std::string PlayerData::PuzzleLevelFilename() { return TextD(KEY_PUZZLE_LEVEL_FILENAME, ""); }
void PlayerData::PuzzleLevelFilename(const std::string& value) { SetText(KEY_PUZZLE_LEVEL_FILENAME, value); }
bool PlayerData::UsePreloadedPuzzSet() { return BoolW(KEY_USE_PRELOADED_PUZZ_SET, false); }
void PlayerData::UsePreloadedPuzzSet(bool value) { SetBool(KEY_USE_PRELOADED_PUZZ_SET, value); }
bool PlayerData::UserPuzzleFile() { return BoolW(KEY_USER_PUZZLE_FILE, false); }
void PlayerData::UserPuzzleFile(bool value) { SetBool(KEY_USER_PUZZLE_FILE, value); }
std::int32_t PlayerData::WhichPreloadedPuzzSet() { return IntD(KEY_WHICH_PRELOADED_PUZZ_SET, 0); }
void PlayerData::WhichPreloadedPuzzSet(std::int32_t value) { SetInt(KEY_WHICH_PRELOADED_PUZZ_SET, value); }
// This flag and the WhichGraphicsSet number are separate keys; setting one leaves the other as it
// was.
bool PlayerData::UseGraphicsSet() { return BoolW(KEY_USE_GRAPHICS_SET, false); }
void PlayerData::UseGraphicsSet(bool value) { SetBool(KEY_USE_GRAPHICS_SET, value); }
std::string PlayerData::GraphicsSetFilename() { return TextD(KEY_GRAPHICS_SET_FILENAME, ""); }
void PlayerData::GraphicsSetFilename(const std::string& value) { SetText(KEY_GRAPHICS_SET_FILENAME, value); }
std::int32_t PlayerData::GOTDDate() { return IntD(KEY_GOTD_DATE, 0); }
void PlayerData::GOTDDate(std::int32_t value) { SetInt(KEY_GOTD_DATE, value); }
std::int32_t PlayerData::NewsItem() { return IntD(KEY_NEWS_ITEM, 0); }
void PlayerData::NewsItem(std::int32_t value) { SetInt(KEY_NEWS_ITEM, value); }
std::int32_t PlayerData::NewsPrefs() { return IntD(KEY_NEWS_PREFS, 0); }
void PlayerData::NewsPrefs(std::int32_t value) { SetInt(KEY_NEWS_PREFS, value); }
// The defaults of 800 x 600 at 32 bits are returned without being stored, so these keys exist only
// after a setter has run.
std::int32_t PlayerData::FullScreenWidth() { return IntD(KEY_FULL_SCREEN_WIDTH, 800); }
void PlayerData::FullScreenWidth(std::int32_t value) { SetInt(KEY_FULL_SCREEN_WIDTH, value); }
std::int32_t PlayerData::FullScreenHeight() { return IntD(KEY_FULL_SCREEN_HEIGHT, 600); }
void PlayerData::FullScreenHeight(std::int32_t value) { SetInt(KEY_FULL_SCREEN_HEIGHT, value); }
std::int32_t PlayerData::FullScreenBits() { return IntD(KEY_FULL_SCREEN_BITS, 32); }
void PlayerData::FullScreenBits(std::int32_t value) { SetInt(KEY_FULL_SCREEN_BITS, value); }
// CheckSanity() does not limit the window location as it does the window size, so a caller gets
// the stored number unchanged.
std::int32_t PlayerData::WindowLocX() { return IntD(KEY_WINDOW_LOC_X, 10); }
void PlayerData::WindowLocX(std::int32_t value) { SetInt(KEY_WINDOW_LOC_X, value); }
std::int32_t PlayerData::WindowLocY() { return IntD(KEY_WINDOW_LOC_Y, 10); }
void PlayerData::WindowLocY(std::int32_t value) { SetInt(KEY_WINDOW_LOC_Y, value); }
std::int32_t PlayerData::TexFilter() { return IntD(KEY_TEX_FILTER, 0); }
void PlayerData::TexFilter(std::int32_t value) { SetInt(KEY_TEX_FILTER, value); }
