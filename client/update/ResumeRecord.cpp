#include "client/update/ResumeRecord.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "client/base/FileUtil.h"
#include "client/update/FileList.h"
#include "engine/platform/AtomicFile.h"

namespace client {

bool ResumeRecord::Load(const std::string& path) {
    const auto text = FileUtil::GetDataFromFile(path);
    Parse(text ? std::string_view(*text) : std::string_view());
    return text.has_value();
}

void ResumeRecord::Parse(std::string_view text) {
    _text.clear();
    _entries.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        Add(text.substr(start, end - start));
        start = end + 1;
    }
}

void ResumeRecord::Add(std::string_view line) {
    const auto bar = line.find('|');
    if (bar == std::string_view::npos) return;
    const std::string name(line.substr(0, bar));
    const std::string md5(line.substr(bar + 1));
    if (!FileList::IsPlainName(name) || md5.size() != 32 ||
        md5.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return;
    }
    _entries[name] = md5;
    _text += name + "|" + md5 + "\n";
}

bool ResumeRecord::Append(const std::string& path, const std::string& name, const std::string& md5,
                          std::string& error) {
    const std::string before = _text;
    const auto previous = _entries.find(name);
    const std::optional<std::string> previousMd5 =
        previous == _entries.end() ? std::nullopt : std::optional(previous->second);
    Add(name + "|" + md5);
    if (engine::AtomicFile::Write(path, Text(), error)) return true;
    _text = before;
    if (previousMd5) {
        _entries[name] = *previousMd5;
    } else {
        _entries.erase(name);
    }
    return false;
}

bool ResumeRecord::Forget(const std::string& path, const std::string& name, std::string& error) {
    if (!_entries.contains(name)) return true;
    std::string kept;
    for (std::size_t start = 0; start < _text.size();) {
        const auto end = _text.find('\n', start);
        const std::string_view line = std::string_view(_text).substr(start, end - start);
        if (!line.starts_with(name + "|")) kept.append(line).append("\n");
        start = end + 1;
    }
    std::string before = std::exchange(_text, std::move(kept));
    if (!engine::AtomicFile::Write(path, Text(), error)) {
        _text = std::move(before);
        return false;
    }
    _entries.erase(name);
    return true;
}

bool ResumeRecord::Has(const std::string& name, const std::string& md5) const {
    const auto it = _entries.find(name);
    return it != _entries.end() && it->second == md5;
}

std::string ResumeRecord::Text() const {
    std::string text = _text;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace client
