/*
 * Wraps POSIX calls for reading, replacing, moving and deleting files and for building paths,
 * turning errno into text through Reason. PersistentDataPath picks the data folder and creates it
 * with CreateDirectories; the other functions work on the path they are given. WriteFileAtomic
 * fills a temporary file beside the target and renames it only after the data is synced, so its
 * order of steps matters. Fd closes descriptors on early returns.
 */
#include "platform/core/Files.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

std::string Reason(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// Works on the text alone: "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".", so the
// result can be opened as a folder.
std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

const char* NonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

// Closes a descriptor on every path out of a function.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// write may take only part of the data, so the view is shortened by what was taken until nothing
// is left; a call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string PersistentDataPath() {
  std::string path;
  if (const char* dir = NonEmptyEnv("GLOMP_DATA_DIR")) {
    path = dir;
  } else if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    path = std::string(xdg) + "/glomp";
  } else {
    std::string home;
    if (const char* h = NonEmptyEnv("HOME")) {
      home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
      home = pw->pw_dir;
    } else {
      home = "/tmp";
    }
    path = home + "/.local/share/glomp";
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();

  if (!DirectoryExists(path)) {
    if (auto r = CreateDirectories(path, 0700); !r) {
      static std::mutex m;
      static std::set<std::string> reported;
      std::lock_guard lock(m);
      // insert reports true only for a path not yet in the set, so repeated calls with the same
      // folder log one warning.
      if (reported.insert(path).second) LogWarning("files: cannot create the data folder: " + r.error);
    }
  }
  return path;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<Ticks> FileLastWriteUtc(const std::string& path, std::string* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (error) *error = Reason("cannot read the time of", path, errno);
    return std::nullopt;
  }
  // A tick is 100 ns, so a nanosecond part of 250,000,000 adds 2,500,000 ticks.
  return kUnixEpochTicks + static_cast<Ticks>(st.st_mtim.tv_sec) * kTicksPerSecond +
         static_cast<Ticks>(st.st_mtim.tv_nsec) / 100;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) {
    if (error) *error = Reason("cannot open", path, errno);
    return std::nullopt;
  }
  struct stat st {};
  // open succeeds on a folder for reading, so it is turned away here with a plain reason.
  if (::fstat(f.fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    if (error) *error = "cannot read " + path + ": not a regular file";
    return std::nullopt;
  }
  std::string out;
  std::vector<char> buf(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(f.fd, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Reason("cannot read", path, errno);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf.data(), static_cast<std::size_t>(n));
  }
  return out;
}

FileResult WriteFileAtomic(const std::string& path, std::string_view data, mode_t mode) {
  if (path.empty() || path.back() == '/') return {"cannot write a file without a name: " + path};
  const std::string folder = ParentOf(path);
  std::string temp = path + ".tmp-XXXXXX";
  // mkostemp fills in the X characters in place, so from here temp names the real file.
  // FilePreferenceStore finds leftovers by the same ".tmp-" part.
  Fd f{::mkostemp(temp.data(), O_CLOEXEC)};
  if (f.fd < 0) return {Reason("cannot create a temporary file for", path, errno)};

  auto fail = [&](const std::string& what) {
    // unlink may change errno, so the cause is saved first.
    const int err = errno;
    ::unlink(temp.c_str());
    return FileResult{Reason(what, path, err)};
  };
  if (::fchmod(f.fd, mode) != 0) return fail("cannot set the mode of");
  if (!WriteAll(f.fd, data)) return fail("cannot write");
  if (::fsync(f.fd) != 0) return fail("cannot sync");
  // Closed by hand because close can report a late write error; fd is then set to -1 so that ~Fd
  // does not close the same number again.
  if (::close(f.fd) != 0) {
    f.fd = -1;
    return fail("cannot close");
  }
  f.fd = -1;
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace");

  // The rename is only durable once the folder entry is on disk.
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
  return {};
}

FileResult DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return {Reason("cannot delete", path, errno)};
  return {};
}

FileResult RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return {Reason("cannot move " + from + " to", to, errno)};
  return {};
}

FileResult CreateDirectories(const std::string& path, mode_t mode) {
  if (path.empty()) return {"cannot create a folder without a name"};
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 skips a leading slash: "/a/b" gives "/a", then find returns npos and
    // the whole "/a/b" comes last.
    pos = path.find('/', pos + 1);
    const std::string part = path.substr(0, pos);
    if (part.empty() || DirectoryExists(part)) continue;
    // Another process may create the folder after the check above, so EEXIST passes and the next
    // line makes sure it is a folder.
    if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return {Reason("cannot create the folder", part, errno)};
    if (!DirectoryExists(part)) return {"cannot create the folder " + part + ": a file is in the way"};
  }
  return {};
}

std::optional<std::string> JoinInside(const std::string& base, std::string_view relative, std::string* error) {
  auto refuse = [&](const char* why) -> std::optional<std::string> {
    if (error) *error = std::string("refused path \"") + std::string(relative) + "\": " + why;
    return std::nullopt;
  };
  if (relative.empty()) return refuse("empty");
  if (relative.front() == '/') return refuse("absolute");
  if (relative.find('\0') != std::string_view::npos) return refuse("contains a NUL character");
  std::size_t start = 0;
  while (start <= relative.size()) {
    // Whole components are compared, so "a/../b" is refused while "a..b" passes. At the last
    // component end is the text size, and start moves past it to end the loop.
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    if (relative.substr(start, end - start) == "..") return refuse("leaves its folder");
    start = end + 1;
  }
  std::string out = base;
  if (!out.empty() && out.back() != '/') out += '/';
  out.append(relative);
  return out;
}

}  // namespace plat
