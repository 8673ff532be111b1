/*
 * Turns the name|md5|size text into records and back, refusing the whole text at the first bad
 * record.
 */
#include "client/resources/FileList.h"

#include <charconv>
#include <set>

namespace client {

namespace {

bool IsMd5(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<FileList::Record>> FileList::Parse(std::string_view text,
                                                             std::string& error) {
    std::vector<Record> records;
    std::set<std::string, std::less<>> names;
    std::size_t number = 0;
    while (true) {
        ++number;
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const auto bar1 = line.find('|');
        // Without a first bar, bar2 becomes npos too, so one test covers both missing bars.
        const auto bar2 = bar1 == std::string_view::npos ? bar1 : line.find('|', bar1 + 1);
        const std::string where = "record " + std::to_string(number);
        // An empty line has no bar and fails here: empty text is refused as record 1, and an LF
        // after the last of two records is refused as record 3.
        if (bar2 == std::string_view::npos || line.find('|', bar2 + 1) != std::string_view::npos) {
            error = where + " is not name|md5|size";
            return std::nullopt;
        }
        Record record{std::string(line.substr(0, bar1)),
                      std::string(line.substr(bar1 + 1, bar2 - bar1 - 1)), 0};
        const std::string_view size = line.substr(bar2 + 1);
        const auto [ptr, ec] = std::from_chars(size.data(), size.data() + size.size(), record.size);
        // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail; for "12x" it
        // stops at the x, and the ptr test refuses the rest, as it does a carriage return.
        if (record.name.empty() || !IsMd5(record.md5) || size.empty() || ec != std::errc() ||
            ptr != size.data() + size.size() || record.size < 0) {
            error = where + " has a bad name, md5 or size";
            return std::nullopt;
        }
        if (!names.insert(record.name).second) {
            error = where + " repeats the name " + record.name;
            return std::nullopt;
        }
        records.push_back(std::move(record));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return records;
}

std::string FileList::Write(const std::vector<Record>& records) {
    std::string text;
    for (const auto& r : records) {
        // The LF goes before each record but the first, so none trails.
        if (!text.empty()) text += '\n';
        text += r.name + "|" + r.md5 + "|" + std::to_string(r.size);
    }
    return text;
}

}  // namespace client
