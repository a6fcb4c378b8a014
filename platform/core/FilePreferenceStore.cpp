#include "platform/core/FilePreferenceStore.h"

#include "platform/core/Clock.h"
#include "platform/core/Crypto.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace plat {
namespace {

// File layout: {"version": 1, "values": {"<key>": {"<kind>": <value>}, ...}} where kind is
// "int", "float" or "string". A float that JSON cannot hold is written as the text "NaN",
// "Infinity" or "-Infinity"; a text that is not valid UTF-8 is kept exactly as "bytes"
// (Base64) rather than being altered by the JSON writer.
constexpr int kVersion = 1;

bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    const std::uint32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

nlohmann::ordered_json Encode(const PrefValue& value) {
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    entry["int"] = *i;
  } else if (const auto* f = std::get_if<float>(&value)) {
    if (std::isnan(*f)) {
      entry["float"] = "NaN";
    } else if (std::isinf(*f)) {
      entry["float"] = *f > 0 ? "Infinity" : "-Infinity";
    } else {
      entry["float"] = static_cast<double>(*f);
    }
  } else {
    const auto& s = std::get<std::string>(value);
    if (IsValidUtf8(s)) {
      entry["string"] = s;
    } else {
      entry["bytes"] = Base64Encode(s);
    }
  }
  return entry;
}

// Gives false with a reason when the entry is not one the writer produces.
bool Decode(const nlohmann::ordered_json& entry, PrefValue& out, std::string& why) {
  if (!entry.is_object() || entry.size() != 1) {
    why = "an entry is not an object with one kind";
    return false;
  }
  const std::string kind = entry.begin().key();
  const auto& v = entry.begin().value();
  if (kind == "int") {
    if (auto i = JsonGetInt32(entry, "int")) {
      out = *i;
      return true;
    }
    why = "an int entry is not a 32-bit integer";
    return false;
  }
  if (kind == "float") {
    if (v.is_string()) {
      const auto s = v.get<std::string>();
      if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
      else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
      else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
      else {
        why = "a float entry holds an unknown text";
        return false;
      }
      return true;
    }
    const auto d = JsonGetDouble(entry, "float");
    if (!d || !(std::fabs(*d) <= std::numeric_limits<float>::max())) {
      why = "a float entry is not a single-precision number";
      return false;
    }
    out = static_cast<float>(*d);
    return true;
  }
  if (kind == "string") {
    if (auto s = JsonGetString(entry, "string")) {
      out = std::move(*s);
      return true;
    }
    why = "a string entry is not a text";
    return false;
  }
  if (kind == "bytes") {
    if (auto s = JsonGetString(entry, "bytes")) {
      if (auto b = Base64Decode(*s)) {
        out = std::move(*b);
        return true;
      }
    }
    why = "a bytes entry is not Base64 text";
    return false;
  }
  why = "an entry has the unknown kind \"" + kind + "\"";
  return false;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore() : FilePreferenceStore(PersistentDataPath() + "/" + kFileName) {}

FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) {
  const std::string folder = std::filesystem::path(path_).parent_path().string();
  if (!folder.empty() && !DirectoryExists(folder)) {
    if (auto r = CreateDirectories(folder, 0700); !r) LogError("preferences: " + r.error);
  }
  RemoveLeftoverTemporaries();
  Load();
}

FilePreferenceStore::~FilePreferenceStore() { Flush(); }

void FilePreferenceStore::RemoveLeftoverTemporaries() const {
  // A write cut short by a crash leaves its temporary file; the real file is untouched.
  const std::filesystem::path p(path_);
  const std::string prefix = p.filename().string() + ".tmp-";
  std::error_code ec;
  const auto folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind(prefix, 0) == 0) DeleteFile(it->path().string());
  }
}

void FilePreferenceStore::Load() {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path_, ec);
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    // The folder cannot be searched (no permission, a loop of links): the file may well
    // hold the player's data, so nothing is written over it this session.
    writable_ = false;
    LogError("preferences: the file " + path_ + " cannot be reached (" + ec.message() +
             "); the game starts with default settings and will not save them this session");
    return;
  }
  if (!std::filesystem::exists(status)) return;  // first run
  if (const auto size = std::filesystem::file_size(path_, ec); !ec && size > kMaxFileBytes)
    return SetAside("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  std::string error;
  auto text = ReadWholeFile(path_, &error);
  if (!text) return SetAside("it cannot be read: " + error);
  if (text->size() > kMaxFileBytes)
    return SetAside("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  auto root = ParseJson(*text);
  if (!root) return SetAside("it is not JSON");
  if (!root->is_object() || JsonGetInt32(*root, "version") != kVersion || !root->contains("values") ||
      !(*root)["values"].is_object())
    return SetAside("it is not a version " + std::to_string(kVersion) + " preference file");

  // One bad entry does not cost the player the others: every readable entry is kept, the
  // file as found is copied aside, and the bad keys are named once.
  std::map<std::string, PrefValue> values;
  std::string bad;
  for (const auto& [key, entry] : (*root)["values"].items()) {
    PrefValue v;
    std::string why;
    if (!Decode(entry, v, why)) {
      bad += (bad.empty() ? "" : "; ") + why + " (key \"" + key + "\")";
      continue;
    }
    if (const auto* text = std::get_if<std::string>(&v); text && text->size() > kMaxValueBytes) {
      bad += (bad.empty() ? "" : "; ") + std::string("a text is longer than ") + std::to_string(kMaxValueBytes) +
             " bytes (key \"" + key + "\")";
      continue;
    }
    values.emplace(key, std::move(v));
  }
  values_ = std::move(values);
  Touch();
  if (!bad.empty()) KeepCopyOfDamaged(*text, bad);
}

std::string FilePreferenceStore::FreeAsideName() const {
  std::string aside = path_ + ".damaged-" + std::to_string(GetClock().UtcNow());
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) && n < 1000; ++n)
    aside = path_ + ".damaged-" + std::to_string(GetClock().UtcNow()) + "-" + std::to_string(n);
  return aside;
}

void FilePreferenceStore::KeepCopyOfDamaged(const std::string& text, const std::string& reason) {
  const std::string aside = FreeAsideName();
  if (auto r = WriteFileAtomic(aside, text, 0600); !r) {
    writable_ = false;
    LogError("preferences: the file " + path_ + " has damaged entries (" + reason + ") and no copy could be kept (" +
             r.error + "); settings will not be saved this session so that it is not overwritten");
    return;
  }
  damagedCopy_ = aside;
  // The readable entries are written back without the bad ones at the next save.
  dirty_ = true;
  LogWarning("preferences: the file " + path_ + " has damaged entries, which were left out: " + reason +
             "; the file as found was kept as " + aside);
}

void FilePreferenceStore::SetAside(const std::string& reason) {
  const std::string aside = FreeAsideName();
  if (auto r = RenameFile(path_, aside); !r) {
    writable_ = false;
    LogError("preferences: the file " + path_ + " is damaged (" + reason + ") and could not be moved aside (" +
             r.error + "); settings will not be saved this session so that it is not overwritten");
    return;
  }
  damagedCopy_ = aside;
  LogWarning("preferences: the file " + path_ + " is damaged (" + reason + "); it was kept as " + aside +
             " and the game starts with default settings");
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
  if (value.size() > kMaxValueBytes) {
    LogError("preferences: the text for \"" + key + "\" is " + std::to_string(value.size()) +
             " bytes, more than the " + std::to_string(kMaxValueBytes) + " a setting may hold; it was not stored");
    return;
  }
  MemoryPreferenceStore::SetString(key, value);
}

void FilePreferenceStore::Tick() {
  if (!dirty_) return;
  const std::int64_t now = GetClock().SteadyMillis();
  // A clock that went backwards (another clock installed) does not hold writes back.
  if (wroteOnce_ && now >= lastWriteMillis_ && now - lastWriteMillis_ < kMinWriteIntervalMillis) return;
  Write();
}

void FilePreferenceStore::Flush() {
  if (dirty_) Write();
}

void FilePreferenceStore::Write() {
  wroteOnce_ = true;
  lastWriteMillis_ = GetClock().SteadyMillis();
  if (!writable_) return;
  nlohmann::ordered_json root;
  root["version"] = kVersion;
  auto& values = root["values"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values_) values[key] = Encode(value);
  // Keys are not checked for UTF-8 by the store; the replacing dump keeps the file valid.
  const auto result = WriteFileAtomic(path_, DumpJson(root, 1), 0600);
  if (!result) {
    // Stays dirty so the next tick retries; one message per distinct failure.
    if (result.error != lastError_) LogError("preferences: cannot save: " + result.error);
    lastError_ = result.error;
    return;
  }
  lastError_.clear();
  dirty_ = false;
}

}  // namespace plat
