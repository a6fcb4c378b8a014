/*
 * Holds stateless helpers for text, links, dates and label measuring, together with a download
 * cache kept in files. A cache call picks the stored copy or the web, starts a request through a
 * replaceable starter, and attaches a completion step that stores or removes the file. Link
 * parsing splits the text into pairs first and decodes the escapes afterwards. The starter is the
 * only state kept between calls.
 */
#include "foundation/GlompUtilities.h"

#include <utility>

#include "foundation/AnalyticsComponent.h"
#include "platform/core/Crypto.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Resources.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMetrics.h"

namespace {

// Returned by reference so that SetDownloadStarter can swap the one stored function in place.
GlompUtilities::DownloadStarter& Starter() {
  static GlompUtilities::DownloadStarter starter;
  return starter;
}

std::shared_ptr<plat::DownloadRequest> Start(const std::string& url) {
  // An empty starter tests false, which leads to the platform download.
  if (auto& s = Starter()) return s(url);
  return plat::StartDownload(url);
}

void ReportCacheError(const std::string& message) {
  // The prefix is added before the cut, so it counts towards the limit of 90.
  AnalyticsComponent::RemoteGlompSetError(
      AnalyticsComponent::CutToUtf16Units(plat::Format("exception: {0}", message), 90));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsEscapeAt(std::string_view s, std::size_t i) {
  // The length test comes first and keeps both digit reads inside the text, so a trailing "%4" is
  // no escape.
  return i + 2 < s.size() && s[i] == '%' && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0;
}

// Length of the well-formed UTF-8 sequence starting at b[i], or 0 when there is none
// (overlong forms, surrogates and values above U+10FFFF are not well-formed).
std::size_t Utf8SequenceAt(const std::vector<unsigned char>& b, std::size_t i) {
  const unsigned char c = b[i];
  std::size_t len = 0;
  // These bounds apply to the second byte only. Some lead bytes narrow them, which is how overlong
  // forms, surrogates and too large values are excluded.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c < 0x80) return 1;
  // C0 and C1 could only start overlong forms, so two-byte sequences begin at C2.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read, since a sequence may be cut off at the end
  // of the run.
  if (i + len > b.size()) return 0;
  if (b[i + 1] < lo || b[i + 1] > hi) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if (b[i + k] < 0x80 || b[i + k] > 0xBF) return 0;
  return len;
}

// Splits at any separator, drops empty pieces and keeps each piece with exactly one "=" and
// a non-empty key; a later key replaces an earlier one.
GlompUtilities::ParamSet ParsePairs(std::string_view text, std::string_view separators) {
  GlompUtilities::ParamSet out;
  std::size_t start = 0;
  // Start may equal the size once, which yields a last empty piece that is dropped; end + 1 then
  // passes the size and ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    start = end + 1;
    const std::size_t eq = piece.find('=');
    // From "a=1&b&=2&c=3=4&d=" only a with "1" and d with an empty value are kept.
    if (piece.empty() || eq == std::string_view::npos || eq == 0 ||
        piece.find('=', eq + 1) != std::string_view::npos)
      continue;
    // Decoding after the split lets a value contain an escaped separator or equals sign: "a=x%26y"
    // gives a the value "x&y".
    out[GlompUtilities::UnescapeQueryPart(piece.substr(0, eq))] = GlompUtilities::UnescapeQueryPart(piece.substr(eq + 1));
  }
  return out;
}

}  // namespace

std::string GlompUtilities::LoadResourceTextfile(const std::string& path) {
  // A resource that is absent and one that is empty look the same to the caller.
  return plat::LoadTextResource(path).value_or(std::string());
}

std::string GlompUtilities::MyEscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three output characters per byte is the worst case, so the string does not grow again in the
  // loop.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // The unsigned value keeps the shift below within 0 to 15 for bytes from 0x80 up. A two-byte
    // character such as C3 A9 becomes "%C3%A9".
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string GlompUtilities::UnescapeQueryPart(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (!IsEscapeAt(s, i)) {
      out += s[i++];
      continue;
    }
    // A run of escapes is decoded together, since one character may span several.
    std::vector<unsigned char> bytes;
    // Runs parallel to bytes and holds where each escape began, so that an undecodable one can be
    // copied back as it was written.
    std::vector<std::size_t> at;
    while (i < s.size() && IsEscapeAt(s, i)) {
      bytes.push_back(static_cast<unsigned char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
      at.push_back(i);
      i += 3;
    }
    for (std::size_t j = 0; j < bytes.size();) {
      const std::size_t len = Utf8SequenceAt(bytes, j);
      if (len == 0) {
        // Only one byte is given up at a time, since the next may start a valid character:
        // "%FF%C3%A9" keeps "%FF" and decodes the rest.
        out.append(s.substr(at[j], 3));
        ++j;
      } else {
        for (std::size_t k = 0; k < len; ++k) out += static_cast<char>(bytes[j + k]);
        j += len;
      }
    }
  }
  return out;
}

GlompUtilities::ParamSet GlompUtilities::GetParams(std::string_view text) {
  // Only the first "?" matters; a later one belongs to a key or value.
  const std::size_t q = text.find('?');
  if (q == std::string_view::npos) return {};
  return ParsePairs(text.substr(q + 1), "&");
}

GlompUtilities::ParamSet GlompUtilities::KeyValueStringToDict(std::string_view paramsString,
                                                             const std::optional<std::vector<char>>& seperator) {
  // Without separators the whole text would count as one piece, so both the absent and the empty
  // list fall back to "&".
  if (!seperator || seperator->empty()) return ParsePairs(paramsString, "&");
  return ParsePairs(paramsString, std::string_view(seperator->data(), seperator->size()));
}

std::int32_t GlompUtilities::GetDateAsDateID(plat::Ticks dateTime) {
  const plat::CivilDate d = plat::TicksToCivil(dateTime);
  // 7 March 2024 gives 20240307. Ids compare in calendar order, but their difference is not a
  // number of days.
  return d.year * 10000 + d.month * 100 + d.day;
}

std::int32_t GlompUtilities::GetTodaysDateAsDateID() { return GetDateAsDateID(plat::GetClock().UtcNow()); }

GlompUtilities::DownloadStarter GlompUtilities::SetDownloadStarter(DownloadStarter starter) {
  // The old starter is moved out as the new one goes in, so a caller can put it back later.
  return std::exchange(Starter(), std::move(starter));
}

// Prepares the folder, judges the cached copy, then starts one request for either source. A cached
// copy is read through a file address, so the caller handles both cases alike, and doLoad is
// attached before the request is returned.
std::shared_ptr<plat::DownloadRequest> GlompUtilities::getCachedWWW(const std::string& url,
                                                                   const std::string& fileDirectory,
                                                                   const std::string& fileNameForEncoding,
                                                                   double hoursUntilCacheRefresh,
                                                                   std::int32_t absoluteDateIDToRefreshCache) {
  const std::string folder = plat::Format("{0}/{1}", plat::PersistentDataPath(), fileDirectory);
  if (!plat::DirectoryExists(folder)) {
    if (auto r = plat::CreateDirectories(folder); !r) {
      ReportCacheError(r.error);
      return nullptr;
    }
  }
  // The name affects only the cache file; the download still uses url. Two addresses given the
  // same name and directory share one cached copy.
  const std::string& name = fileNameForEncoding.empty() ? url : fileNameForEncoding;
  const std::string path = folder + "/" + plat::Base64Encode(name);

  bool fresh = false;
  if (plat::FileExists(path)) {
    std::string error;
    const auto written = plat::FileLastWriteUtc(path, &error);
    // An unreadable write time ends the call rather than counting as a stale copy.
    if (!written) {
      ReportCacheError(error);
      return nullptr;
    }
    // Both tick counts become doubles so that part hours count: 90 minutes gives 1.5.
    const double ageHours =
        static_cast<double>(plat::GetClock().UtcNow() - *written) / static_cast<double>(plat::kTicksPerHour);
    // Both limits must hold, and the day test is strict: with 20240307, a copy written on 7 March
    // is stale and one from 8 March passes.
    fresh = GetDateAsDateID(*written) > absoluteDateIDToRefreshCache && ageHours <= hoursUntilCacheRefresh;
  }

  const bool web = !fresh;
  // Searching backwards from position 0 can match only at the start, so this is a case-sensitive
  // prefix test. It is skipped for a fresh copy, whose file address is built here.
  if (web && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    // Pictures and ball sets come only from the web; never let an address read local files.
    ReportCacheError("refused address (only http and https are downloaded): " + url);
    return nullptr;
  }
  auto request = Start(web ? url : "file://" + path);
  if (!request) {
    ReportCacheError("cannot start a download of " + (web ? url : path));
    return nullptr;
  }
  doLoad(request, path, web);
  return request;
}

void GlompUtilities::doLoad(const std::shared_ptr<plat::DownloadRequest>& request, const std::string& cacheFilePath,
                            bool web) {
  // The callback keeps the request alive until it has run; the request drops it after queuing.
  request->OnDone([request, cacheFilePath, web] {
    if (!request->Succeeded()) {
      // A damaged or unreadable copy is removed so that the next call downloads again; a
      // failed download leaves nothing behind.
      if (!web) {
        if (auto r = plat::DeleteFile(cacheFilePath); !r) ReportCacheError(r.error);
      }
      return;
    }
    // A cache hit is not written back, since that would renew the write time from which its age is
    // counted.
    if (!web) return;
    const std::string folder = cacheFilePath.substr(0, cacheFilePath.find_last_of('/'));
    // Checked again because the download finishes later, when the folder may have gone.
    if (!plat::DirectoryExists(folder)) {
      if (auto r = plat::CreateDirectories(folder); !r) {
        ReportCacheError(r.error);
        return;
      }
    }
    // A failed write is only reported; the caller's request still holds its bytes.
    if (auto r = plat::WriteFileAtomic(cacheFilePath, request->Bytes()); !r) ReportCacheError(r.error);
  });
}

int GlompUtilities::CalculateLengthOfMessage(const std::string& message, const eng::Text* textElement) {
  if (!textElement) return 0;
  // The combined style counts as both bold and italic, so it appears in both tests.
  const eng::FontFace face{
      textElement->fontStyle == eng::FontStyle::Bold || textElement->fontStyle == eng::FontStyle::BoldAndItalic,
      textElement->fontStyle == eng::FontStyle::Italic || textElement->fontStyle == eng::FontStyle::BoldAndItalic,
      GetCurrentDynamicFontSize(textElement)};
  const eng::TextMeasurer& measurer = eng::CurrentTextMeasurer();
  int total = 0;
  // Advances are added one character at a time, with no allowance for kerning or line breaks.
  for (const char32_t c : eng::DecodeUtf8(message)) total += measurer.Advance(c, face);
  return total;
}

int GlompUtilities::GetCurrentDynamicFontSize(const eng::Text* textElement) {
  if (!textElement) return -1;
  const eng::Canvas* canvas = GetHighestCanvas(textElement);
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The division runs in floats and the cast truncates: size 25 at scale 2 gives 12.
  return static_cast<int>(static_cast<float>(textElement->fontSizeUsed()) / scale);
}

eng::Canvas* GlompUtilities::GetHighestCanvas(const eng::Component* component) {
  // A component without a transform has no place in the hierarchy to search from.
  if (!component || !component->transform()) return nullptr;
  return eng::Canvas::RootOf(component->transform());
}
