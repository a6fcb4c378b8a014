#pragma once
// Helpers shared by the game and the mobile shell: text resources, URL escaping for mail
// links, link-query parsing, calendar-day ids, a file cache for downloaded pictures and
// the measuring of text in interface labels. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Download.h"

namespace eng {
class Canvas;
class Component;
class Text;
}  // namespace eng

class GlompUtilities {
 public:
  // A link parameter set: text keys to text values, built fresh by each parse.
  using ParamSet = std::map<std::string, std::string>;

  // The text of the game's text resource at path ("Puzzles/levels"), or "" when there is none.
  static std::string LoadResourceTextfile(const std::string& path);

  // Percent-encodes the UTF-8 text for a URL component; a space becomes "%20", a plus "%2B".
  static std::string MyEscapeURL(std::string_view text);

  // The pairs of the query after the first "?"; empty without one.
  static ParamSet GetParams(std::string_view text);
  // The pairs of a whole key=value text split at any of the separator characters ("&"
  // when none or an empty list is given).
  static ParamSet KeyValueStringToDict(std::string_view paramsString,
                                       const std::optional<std::vector<char>>& seperator = std::nullopt);

  // Calendar-day id yyyyMMdd of today in UTC.
  static std::int32_t GetTodaysDateAsDateID();
  // Calendar-day id of the date-time's own date, with no zone conversion.
  static std::int32_t GetDateAsDateID(plat::Ticks dateTime);

  // A read of the cached copy of url when it is fresh, else a download of url that is then
  // stored in the cache. The cache file is "<data folder>/<fileDirectory>/<Base64 of the
  // name>", the name being fileNameForEncoding or, when that is empty, url. The copy is fresh
  // when its last write (UTC) falls on a day id above absoluteDateIDToRefreshCache and is at
  // most hoursUntilCacheRefresh hours old. Only http and https addresses are downloaded.
  // Null, after reporting the reason, when the request cannot be prepared.
  static std::shared_ptr<plat::DownloadRequest> getCachedWWW(const std::string& url, const std::string& fileDirectory,
                                                             const std::string& fileNameForEncoding,
                                                             double hoursUntilCacheRefresh,
                                                             std::int32_t absoluteDateIDToRefreshCache);
  // Finishes a request of getCachedWWW once it is done, on the main thread: a failed cache
  // read deletes the cache file; a successful download (web) is written to it. The request
  // itself is left as it is for its caller.
  static void doLoad(const std::shared_ptr<plat::DownloadRequest>& request, const std::string& cacheFilePath,
                     bool web);

  // Starts every read of the cache; tests point web addresses at local files.
  using DownloadStarter = std::function<std::shared_ptr<plat::DownloadRequest>(const std::string& url)>;
  // Returns the previous starter; nullptr restores plat::StartDownload.
  static DownloadStarter SetDownloadStarter(DownloadStarter starter);

  // The width in pixels of message in the label's font (its style) at the size
  // GetCurrentDynamicFontSize gives: the sum of its characters' advances on the back end's
  // text measures. A character beyond U+FFFF (two UTF-16 units) counts its glyph once.
  // 0 for no label.
  static int CalculateLengthOfMessage(const std::string& message, const eng::Text* textElement);
  // The size the label is drawn at, divided by the scale factor of the outermost canvas
  // above it (1 without one) and truncated; -1 for no label.
  static int GetCurrentDynamicFontSize(const eng::Text* textElement);
  // The outermost canvas on the component's object or its ancestors; null when there is
  // none or no component is given.
  static eng::Canvas* GetHighestCanvas(const eng::Component* component);

  // The percent-decoding of the query parsers: escapes that form valid UTF-8 are decoded,
  // "+" stays "+", and an escape that is malformed or not valid UTF-8 stays as written.
  static std::string UnescapeQueryPart(std::string_view text);
};
