/*
 * Turns the file list from records to text to an asset bundle and back. WriteBundle stores the
 * text Write joins as an asset under FILE_NAME; ReadBundle looks that asset up by the same name
 * and hands its text to Parse. Parse takes one line at a time and returns at the first broken
 * rule, with the reason in error. Write checks nothing, so a bad record shows only when the list
 * is read.
 */
#include "client/update/FileList.h"

#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/ParseNumber.h"

namespace client {

namespace {

// Upper-case digits are refused: md5 strings are compared as plain text, so "AB" and "ab" would
// count as different files.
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
    // Without this check, a list with CRLF line ends would fail further on as a bad size, which
    // hides the real cause.
    if (text.find('\r') != std::string_view::npos) {
        error = "the list has a carriage return";
        return std::nullopt;
    }
    std::size_t number = 0;
    while (true) {
        ++number;
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const auto bar1 = line.find('|');
        const auto bar2 = bar1 == std::string_view::npos ? bar1 : line.find('|', bar1 + 1);
        const std::string where = "record " + std::to_string(number);
        // Exactly two bars: "a|b" and "a|b|c|d" both fail. An empty line has none, so empty text
        // fails as record 1, and an LF after the last record fails as one record more.
        if (bar2 == std::string_view::npos || line.find('|', bar2 + 1) != std::string_view::npos) {
            error = where + " is not name|md5|size";
            return std::nullopt;
        }
        // A size that does not parse becomes 0 in the record, so the check below must ask
        // parsedSize itself; record.size alone would pass it as an empty file.
        const auto parsedSize = engine::ParseInt<std::int32_t>(line.substr(bar2 + 1));
        Record record{std::string(line.substr(0, bar1)),
                      std::string(line.substr(bar1 + 1, bar2 - bar1 - 1)), parsedSize.value_or(0)};
        if (record.name.empty() || !IsMd5(record.md5) || !parsedSize || record.size < 0) {
            error = where + " has a bad name, md5 or size";
            return std::nullopt;
        }
        if (!IsPlainName(record.name)) {
            error = where + " names " + record.name + ", which is not a plain file name";
            return std::nullopt;
        }
        if (!names.insert(record.name).second) {
            error = where + " repeats the name " + record.name;
            return std::nullopt;
        }
        records.push_back(std::move(record));
        // No LF was found, so this was the last record; going on would compute npos + 1, which
        // wraps to 0, and read the same line for ever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return records;
}

std::string FileList::Write(const std::vector<Record>& records) {
    std::string text;
    for (const auto& r : records) {
        if (!text.empty()) text += '\n';
        text += r.name + "|" + r.md5 + "|" + std::to_string(r.size);
    }
    return text;
}

// The set of forbidden characters is given its length, 3, because its last one is NUL, where a
// plain C string would end.
bool FileList::IsPlainName(std::string_view name) {
    // A NUL would cut the name short when it reaches the file system.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::vector<std::uint8_t> FileList::WriteBundle(const std::vector<Record>& records) {
    engine::AssetBundleWriter writer;
    writer.Add(FILE_NAME, "", engine::AssetKind::Text, Write(records));
    return writer.Write();
}

std::optional<std::vector<FileList::Record>> FileList::ReadBundle(std::vector<std::uint8_t> bytes,
                                                                  std::string& error) {
    const auto opened = engine::AssetBundle::OpenFromMemory(std::move(bytes));
    if (!opened.bundle) {
        error = "the file list bundle does not open: " + opened.error;
        return std::nullopt;
    }
    std::optional<std::vector<Record>> records;
    if (const auto* asset = opened.bundle->LoadAsset<engine::TextAsset>(FILE_NAME)) {
        records = Parse(asset->text(), error);
    } else {
        error = "the file list bundle has no text asset \"filelist\"";
    }
    // The records hold their own copies of name and md5, so they outlive the text asset destroyed
    // here.
    opened.bundle->Unload(true);
    return records;
}

}  // namespace client
