#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/base/LogFile.h"

namespace client {

// The battle log the fight scripts open, fill and close around a battle.
// Independent of the log level; lines carry no time stamp. Main thread only.
class FightLog {
  public:
    // Opens a new battle log in AppConst::logPath unless one is open.
    static bool Create();
    // Console (info) and one line in the battle log, when it is open.
    static void Log(std::string_view text);
    static void Close();

    static std::string path();

  private:
    static inline std::unique_ptr<LogFile> _fileStreamGame;
};

}  // namespace client
