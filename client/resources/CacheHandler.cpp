/*
 * Keeps a list of text lines in memory and mirrors it to one file. The opening calls fetch the
 * text from a file, the package assets or the packaged data, and all end in OpenFromMemory, which
 * appends the parsed lines to _list. Each change then goes through Write, which saves the whole
 * list under _fileName. That path is the state that decides whether a change can be saved, and it
 * is empty after OpenFromData.
 */
#include "client/resources/CacheHandler.h"

#include <stdexcept>

#include "client/base/Debugger.h"
#include "client/base/FileUtil.h"
#include "client/resources/ResourceManager.h"
#include "engine/platform/Directories.h"

namespace client {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// The result is a view into the argument and lives no longer than it does. For "  ab \r" first is
// 2 and the last kept position is 3, so the length is 3 - 2 + 1 = 2. A blank line gives an empty
// view.
std::string_view Trim(std::string_view line) {
    const auto first = line.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

bool CacheHandler::Open(const std::string& fileName) {
    _list.clear();
    // The path is kept even when reading fails, so a later Add still has a file to write to.
    _fileName = fileName;
    const auto text = FileUtil::GetDataFromFile(fileName);
    return text && OpenFromMemory(*text);
}

bool CacheHandler::OpenFromStreamingAssets(const std::string& fileName) {
    _list.clear();
    _fileName = engine::Directories::packageAssetDir() + "/" + fileName;
    const auto text = FileUtil::GetDataFromWWW(_fileName);
    return text && OpenFromMemory(*text);
}

bool CacheHandler::OpenFromData(const std::string& fileName) {
    _fileName.clear();
    const auto text = ResourceManager::ReadDataText(fileName);
    return text && OpenFromMemory(*text);
}

// True means that some line was not blank, even if it was a "#" line and the list gained nothing.
// For "a\r\n#b\n\n c" the list gains "a" and "c".
bool CacheHandler::OpenFromMemory(std::string_view text) {
    bool any = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        const std::string_view line = Trim(raw);
        if (!line.empty()) any = true;
        // The test runs on the trimmed line, so an indented "#" line is skipped too. Skipped lines
        // are not remembered, so the next Write drops them from the file.
        if (!line.empty() && line[0] != '#') _list.emplace_back(line);
        // Needed for a last line without LF: npos + 1 wraps to 0, nothing would be removed and the
        // loop would not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return any;
}

bool CacheHandler::OpenFromMemory(std::span<const std::uint8_t> bytes) {
    return OpenFromMemory(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void CacheHandler::Add(const std::string& value) {
    _list.push_back(value);
    Write();
}

void CacheHandler::Remove(int index) {
    if (index < 0 || index >= GetNum()) {
        throw std::out_of_range("CacheHandler.Remove: index " + std::to_string(index) +
                                " outside a list of " + std::to_string(GetNum()));
    }
    _list.erase(_list.begin() + index);
    Write();
}

void CacheHandler::Modify(int index, const std::string& value) {
    if (index < 0 || index >= GetNum()) return;
    _list[std::size_t(index)] = value;
    Write();
}

void CacheHandler::Clear() {
    _list.clear();
    Write();
}

std::string CacheHandler::Get(int index) const {
    if (index < 0 || index >= GetNum()) return {};
    return _list[std::size_t(index)];
}

void CacheHandler::Write() const {
    // The change has already been made in _list by now; only the saving is skipped.
    if (_fileName.empty()) {
        Debugger::LogError("<CacheHandler> no file to write to (read from the package data)");
        return;
    }
    std::string text;
    for (const auto& entry : _list) text += entry + "\r\n";
    if (!FileUtil::WriteFile(_fileName, text)) {
        Debugger::LogError("<CacheHandler> cannot write " + _fileName);
    }
}

}  // namespace client
