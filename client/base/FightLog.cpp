/*
 * Keeps one battle log in static state: Create opens it, Log copies text to console and file, and
 * Close releases it. Outside that span Log does nothing, not even on the console.
 */
#include "client/base/FightLog.h"

#include <filesystem>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "engine/platform/Console.h"

namespace client {

bool FightLog::Create() {
    if (_fileStreamGame) {
        // The open file stays in use; a failure to recreate its directory is ignored.
        std::error_code ignored;
        std::filesystem::create_directories(AppConst::logPath, ignored);
        return true;
    }
    std::string error;
    _fileStreamGame = LogFile::Create(AppConst::logPath, ".fight.log", error);
    if (!_fileStreamGame) Debugger::LogError("<FightLog> battle log not opened: " + error);
    return _fileStreamGame != nullptr;
}

void FightLog::Log(std::string_view text) {
    if (!_fileStreamGame) return;
    engine::Console::Info(text);
    _fileStreamGame->WriteLine(text);
}

void FightLog::Close() {
    _fileStreamGame.reset();
}

std::string FightLog::path() {
    return _fileStreamGame ? _fileStreamGame->path() : std::string();
}

}  // namespace client
