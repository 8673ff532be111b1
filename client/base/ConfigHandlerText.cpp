// The settings text itself, apart from the files it is read from and written
// to, so the content build can read settings without the runtime.
#include "client/base/ConfigHandler.h"

#include <utf8.h>

namespace client {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The Unicode white space characters, as UTF-8; the ASCII ones are tested apart.
constexpr std::string_view kWideSpaces[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};

bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length of the white space character at the front (or back) of text, or 0.
size_t SpaceAt(std::string_view text, bool back) {
    if (text.empty()) return 0;
    if (IsAsciiSpace(back ? text.back() : text.front())) return 1;
    for (auto space : kWideSpaces) {
        if (back ? text.ends_with(space) : text.starts_with(space)) return space.size();
    }
    return 0;
}

std::string_view Trim(std::string_view line) {
    while (size_t n = SpaceAt(line, false)) line.remove_prefix(n);
    while (size_t n = SpaceAt(line, true)) line.remove_suffix(n);
    return line;
}

}  // namespace

bool ConfigHandler::OpenFromMemory(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.empty()) return false;
    const std::string valid = utf8::replace_invalid(std::string(text));
    std::string_view rest = valid;
    while (true) {
        const auto end = rest.find('\n');
        const std::string_view line = Trim(rest.substr(0, end));
        if (!line.empty() && line[0] != '#') {
            const auto split = line.find('=');
            if (split == std::string_view::npos || split == 0) {
                Set(std::string(line), {});
            } else {
                Set(std::string(line.substr(0, split)), std::string(line.substr(split + 1)));
            }
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return true;
}

std::string ConfigHandler::ReadValue(const std::string& key,
                                     const std::string& defaultValue) const {
    const auto it = _index.find(key);
    return it == _index.end() ? defaultValue : _dict[it->second].second;
}

void ConfigHandler::Set(std::string key, std::string value) {
    const auto [it, added] = _index.try_emplace(key, _dict.size());
    if (added) {
        _dict.emplace_back(std::move(key), std::move(value));
    } else {
        _dict[it->second].second = std::move(value);
    }
}

void ConfigHandler::ClearMap() {
    _dict.clear();
    _index.clear();
}

}  // namespace client
