/*
 * Loads settings from a file, the package or an installed text source, and writes them back. The
 * open methods fetch the bytes and leave parsing to OpenFromMemory, while the remembered file name
 * decides whether Flush can write later.
 */
#include "client/base/ConfigHandler.h"

#include <fmt/format.h>

#include <cmath>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/base/FileUtil.h"
#include "engine/platform/Directories.h"

namespace client {

bool ConfigHandler::Open(const std::string& fileName) {
    ClearMap();
    // Set before reading, so after a failed open the empty map can still be filled and written to
    // this path.
    _fileName = fileName;
    const auto bytes = FileUtil::GetDataFromFile(fileName);
    return bytes && OpenFromMemory(*bytes);
}

bool ConfigHandler::OpenFromStreamingAssets(const std::string& fileName) {
    ClearMap();
    _fileName = engine::Directories::packageAssetDir() + "/" + fileName;
    const auto bytes = FileUtil::GetDataFromWWW(_fileName);
    return bytes && OpenFromMemory(*bytes);
}

bool ConfigHandler::OpenFromData(const std::string& fileName) {
    // The map is not cleared here, so texts can be layered with later values winning; the emptied
    // name makes Flush refuse.
    _fileName.clear();
    // By key first (bundles, or the source tree in resource mode 0), then the package data.
    if (_dataTextSource) {
        // A text that is found ends the search, even if it is empty and the result is false.
        if (const auto text = _dataTextSource(fileName)) return OpenFromMemory(*text);
    }
    const auto bytes = FileUtil::GetDataFromWWW(AppConst::packageDataPath + fileName);
    return bytes && OpenFromMemory(*bytes);
}

std::string ConfigHandler::StoredText(const FormatArg& value) {
    const auto* number = std::get_if<double>(&value);
    if (!number || !std::isfinite(*number)) return ValueText(value);
    // Integral values of any size the 64-bit range holds print without a fraction.
    if (std::trunc(*number) == *number && std::abs(*number) < 0x1p63)
        return std::to_string(static_cast<std::int64_t>(*number));
    // Shortest exact text: one third keeps 16 digits here, where ValueText would cut it to 15.
    return fmt::format("{}", *number);
}

void ConfigHandler::WriteValue(const std::string& key, std::string value, bool onlyRecord) {
    Set(key, std::move(value));
    // Each flush rewrites the whole file, so onlyRecord lets a series of changes share one later
    // Flush.
    if (!onlyRecord) Flush();
}

bool ConfigHandler::Flush() const {
    if (_fileName.empty()) {
        Debugger::LogError("<ConfigHandler> no file to write to (read from the package data)");
        return false;
    }
    std::string text;
    for (const auto& [key, value] : _dict) text += key + "=" + value + "\r\n";
    if (FileUtil::WriteFile(_fileName, text)) return true;
    Debugger::LogError("<ConfigHandler> cannot write " + _fileName);
    return false;
}

void ConfigHandler::Clear() {
    ClearMap();
}

void ConfigHandler::Copy(const ConfigHandler& other) {
    // Copying onto itself skips the assignments but still writes. The target keeps its own file
    // name.
    if (&other != this) {
        _dict = other._dict;
        _index = other._index;
    }
    Flush();
}

}  // namespace client
