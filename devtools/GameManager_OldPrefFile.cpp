// The controller's development aid: the migration link of the desktop game's preference
// file kept in the resource folder, written to the developer log. No part of the game calls
// it; `glomp --old-prefs FILE` runs the same reader on any file.
#include <sstream>

#include "devtools/OldPrefFile.h"
#include "flow/GameManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

const char* const GameManager::kOldPrefFilePath = "OldPrefs/glomp.prefs";

void GameManager::readOldPrefFile() {
  const std::string path = plat::ResourceRoot() + "/" + kOldPrefFilePath;
  if (!plat::FileExists(path)) return;
  std::ostringstream out, err;
  if (devtools::RunOldPrefFileCommand(path, out, err) != 0) {
    plat::LogError("readOldPrefFile: " + err.str());
    return;
  }
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) plat::LogInfo(line);
}
