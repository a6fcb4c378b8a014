#pragma once
// Files in the player's persistent data folder: the preference file, the saved game and
// download caches. Nothing here throws; every operation reports failure as a text that
// names the path and the system's reason.
#include "platform/core/Clock.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace plat {

// Empty error text means success.
struct FileResult {
  std::string error;
  bool Ok() const { return error.empty(); }
  explicit operator bool() const { return Ok(); }
};

// The folder the game keeps its data in: $GLOMP_DATA_DIR, else $XDG_DATA_HOME/glomp, else
// ~/.local/share/glomp. It is created (mode 0700) when missing; a failure to create it is
// logged once and the path is still returned, so later writes report their own errors.
std::string PersistentDataPath();

bool FileExists(const std::string& path);       // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);

// Last modification time as UTC ticks.
std::optional<Ticks> FileLastWriteUtc(const std::string& path, std::string* error = nullptr);

// The whole file as bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

// Writes through a temporary file in the same folder, fsync, rename over the target and an
// fsync of the folder, so a crash leaves either the old or the new file, never a torn one.
// The folder must exist.
FileResult WriteFileAtomic(const std::string& path, std::string_view data, mode_t mode = 0600);

// Removes a file; a file that is already gone is not an error.
FileResult DeleteFile(const std::string& path);

// Moves a file within one file system, replacing the target.
FileResult RenameFile(const std::string& from, const std::string& to);

// Creates the folder and every missing parent (each new one with this mode).
FileResult CreateDirectories(const std::string& path, mode_t mode = 0700);

// Joins a relative path taken from outside under base. Refuses an empty or absolute
// relative path and any ".." component, so the result can never leave base.
std::optional<std::string> JoinInside(const std::string& base, std::string_view relative,
                                      std::string* error = nullptr);

}  // namespace plat
