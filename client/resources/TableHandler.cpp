/*
 * Finds a table's text according to the resource mode, then splits it into records and cells. The
 * openers differ in where the text comes from and meet in OpenFromMemory, which adds the text to
 * _text and calls Parse. Parse stores cells as offsets into _text, which stay right when the
 * string grows and moves; the queries turn them back into views. Opening a second table on the
 * same handler adds its records to the first.
 */
#include "client/resources/TableHandler.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/base/FileUtil.h"
#include "client/base/TableCipher.h"
#include "client/resources/ResourceManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Object.h"
#include "engine/platform/Console.h"
#include "engine/platform/Directories.h"

namespace client {

namespace {

constexpr const char* kDataBundle = "Data_Data";
// Passed to GetMapInfo as resType; it has to equal ResourceManager::kObjectType for the object map
// to be searched.
constexpr int kObjectMap = 3;
constexpr const char* kTableModule = "data";

// "Data_Data" becomes "Data/Data". Each underscore is replaced, so a folder with one in its own
// name cannot be reached this way.
std::string FolderOf(std::string abName) {
    for (char& c : abName) {
        if (c == '_') c = '/';
    }
    return abName;
}

// The next line of text from pos, without its LF or CR LF; pos moves past it.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    // For "a\r\nb" from 0 the LF is at 2, pos becomes 3, and dropping the CR leaves "a". A CR on a
    // last line without LF is kept.
    const char* start = text.data() + pos;
    const std::size_t left = text.size() - pos;
    const void* lf = std::memchr(start, '\n', left);
    std::size_t length = lf ? std::size_t(static_cast<const char*>(lf) - start) : left;
    pos += lf ? length + 1 : length;
    if (lf && length > 0 && start[length - 1] == '\r') --length;
    return {start, length};
}

// Calls cell(view) for each tab-separated cell; stops early when it answers false.
template <class F>
void ForEachCell(std::string_view line, F&& cell) {
    // "a\t\tb" gives "a", an empty cell and "b"; a tab at the end gives one more empty cell, and
    // an empty line gives a single one.
    std::size_t pos = 0;
    while (true) {
        const void* tab = std::memchr(line.data() + pos, '\t', line.size() - pos);
        const std::size_t end =
            tab ? std::size_t(static_cast<const char*>(tab) - line.data()) : line.size();
        if (!cell(line.substr(pos, end - pos))) return;
        if (!tab) return;
        pos = end + 1;
    }
}

// Resource mode 2 by the object map's editor path, which keeps the source
// folders that the lower-case bundle name has lost.
bool OpenInWorkingTree(TableHandler& table, const ResourceManager& resources,
                       const std::string& key) {
    std::string editorPath;
    std::string abName;
    resources.GetMapInfo(key, kObjectMap, editorPath, abName, false);
    if (editorPath.empty()) return false;
    // The map's path cannot be used below the working directory's Assets folder, so the bundle
    // name is tried instead.
    if (!editorPath.starts_with("Assets/")) return table.OpenInAB(key, abName);
    const std::string path = std::filesystem::current_path().string() + "/" + editorPath;
    auto text = FileUtil::GetDataFromFile(path);
    if (!text) {
        Debugger::LogError("<TableHandler> 不存在文件{0}", {path});
        return false;
    }
    return table.OpenFromMemory(std::move(*text));
}

}  // namespace

bool TableHandler::OpenInAB(const std::string& fileName, const std::string& abName) {
    if (AppConst::resourceMode == 2) {
        // For the data bundle and a table "x" this is Assets/Data/Data/x.txt below the working
        // directory.
        const std::string path = std::filesystem::current_path().string() + "/Assets/" +
                                 FolderOf(abName) + "/" + fileName + ".txt";
        auto text = FileUtil::GetDataFromFile(path);
        if (!text) {
            Debugger::LogError("<TableHandler> 不存在文件{0}", {path});
            return false;
        }
        return OpenFromMemory(std::move(*text));
    }
    if (AppConst::resourceMode == 1) {
        ResourceManager* resources = ResourceManager::instance.get();
        if (!resources) return false;
        auto* asset = resources->LoadAsset<engine::TextAsset>(abName, fileName, kTableModule);
        if (!asset) return false;
        std::string error;
        const auto cipher = TableCipher::FromKey(AppConst::tableKey, error);
        if (!cipher) {
            Debugger::LogError("<TableHandler> TableKey: " + error);
            return false;
        }
        std::string text = cipher->Apply(asset->text());
        // The descrambled text is a string of its own by now, so the asset can go before parsing.
        engine::Object::Destroy(asset);
        return OpenFromMemory(std::move(text));
    }
    const std::string path = engine::Directories::applicationDataDir() + "/" + FolderOf(abName) +
                             "/" + fileName + ".txt";
    auto text = FileUtil::GetDataFromWWW(path);
    return text && OpenFromMemory(std::move(*text));
}

bool TableHandler::OpenFormResmap(const std::string& reskeyname) {
    ResourceManager* resources = ResourceManager::instance.get();
    if (!resources) return false;
    // Decided before the bundle lookup, because this mode goes by the editor path and logs a
    // missing key itself.
    if (AppConst::resourceMode == 2) return OpenInWorkingTree(*this, *resources, reskeyname);
    const auto abName = resources->GetResABNameInObj(reskeyname);
    if (!abName) return false;
    if (AppConst::resourceMode != 0) return OpenInAB(reskeyname, *abName);
    // Bundle names are lower case; the source tree keeps the folders' case,
    // which the map's editor path has.
    std::string editorPath, mapBundle;
    // Asked quietly, since the lookup above has found the key already and would have logged a
    // missing one.
    resources->GetMapInfo(reskeyname, kObjectMap, editorPath, mapBundle, true);
    constexpr std::string_view kAssets = "Assets/";
    if (!editorPath.starts_with(kAssets)) return OpenInAB(reskeyname, *abName);
    const std::string path =
        engine::Directories::applicationDataDir() + "/" + editorPath.substr(kAssets.size());
    auto text = FileUtil::GetDataFromWWW(path);
    return text && OpenFromMemory(std::move(*text));
}

bool TableHandler::OpenFromData(const std::string& fileName) {
    return OpenInAB(fileName, kDataBundle);
}

bool TableHandler::Open(const std::string& fileName) {
    // Serves the error messages in Parse; the other openers do not set it.
    _fileName = fileName;
    auto text = FileUtil::GetDataFromFile(fileName);
    return text && OpenFromMemory(std::move(*text));
}

bool TableHandler::OpenFromMemory(std::string_view text) {
    // The new text starts where the old one ends. The append may move _text, so views from Cell
    // must not be kept across another open.
    const std::size_t start = _text.size();
    _text.append(text);
    return Parse(start);
}

bool TableHandler::OpenFromMemory(std::span<const std::uint8_t> bytes) {
    return OpenFromMemory(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool TableHandler::OpenFromMemory(std::string&& text) {
    // Taking over the string works only while the handler is empty; later texts have to be
    // appended, because earlier cells point into _text.
    if (!_text.empty()) return OpenFromMemory(std::string_view(text));
    _text = std::move(text);
    return Parse(0);
}

bool TableHandler::Parse(std::size_t start) {
    // Offsets are 32 bits wide, so the joined text must stay within that range. On failure the
    // text is cut back to its old end and the earlier records remain usable.
    if (_text.size() > std::numeric_limits<std::uint32_t>::max()) {
        _text.resize(start);
        engine::Console::Error("<TableHandle> table too large: " + _fileName);
        return false;
    }
    const std::string_view all = _text;
    const std::string_view text = all.substr(start);
    auto span = [&](std::string_view cell) {
        return Span{std::uint32_t(cell.data() - all.data()), std::uint32_t(cell.size())};
    };
    std::size_t pos = 0;
    std::string_view header;
    while (pos < text.size() && header.empty()) header = NextLine(text, pos);
    if (header.empty()) {
        _text.resize(start);
        return false;
    }

    // The latest header replaces the column names and the field count that Cell multiplies by.
    // Texts opened on one handler therefore need the same number of columns, or earlier records
    // are read at wrong places.
    _columns.clear();
    ForEachCell(header, [&](std::string_view cell) {
        _columns.push_back(span(cell));
        return true;
    });
    _fieldsNum = int(_columns.size());
    const std::size_t fields = _columns.size();
    // Room for the cells from the size of the first records, so a large
    // table grows its cell list about once instead of doubling it many times.
    constexpr int kSampleRecords = 64;
    const std::size_t firstRecord = pos;
    const int recordsBefore = _recordsNum;
    while (pos < text.size()) {
        // If the first 64 records take 6400 bytes, a record counts as 101. With 101000 bytes left,
        // 1001 more are expected, and with 10 columns room is made for 10010 cells and an eighth
        // more.
        if (_recordsNum - recordsBefore == kSampleRecords) {
            const std::size_t perRecord = (pos - firstRecord) / kSampleRecords + 1;
            const std::size_t expected = (text.size() - pos) / perRecord + 1;
            _dataBuf.reserve(_dataBuf.size() + expected * fields + expected * fields / 8);
        }
        const std::string_view line = NextLine(text, pos);
        if (line.empty()) continue;
        // A record without a key, or a NUL, ends the table, and whatever follows is not read.
        // Empty lines and lines starting with "#" are merely skipped.
        if (line[0] == '\t' || line[0] == '\0') break;
        if (line[0] == '#') continue;
        std::size_t taken = 0;
        ForEachCell(line, [&](std::string_view cell) {
            _dataBuf.push_back(span(cell));
            // Stops at the header's width: with 3 columns, a line of 5 cells gives its first 3 and
            // the rest is dropped.
            return ++taken < fields;
        });
        if (taken < fields) {
            const std::string_view key = line.substr(0, line.find('\t'));
            engine::Console::Error("<TableHandle> 数据数量不正确，文件：" + _fileName +
                                   ", key = " + std::string(key));
            // Padded, so that the records after this one keep their columns.
            _dataBuf.insert(_dataBuf.end(), fields - taken, Span{0, 0});
        }
        // Counted once the row is full, which keeps the cell list at records times fields.
        ++_recordsNum;
    }
    return true;
}

std::string_view TableHandler::Cell(int recordLine, int columNum) const {
    // Past the end the answer is an empty view without a log. BuildMaps relies on this when a
    // table has no third column.
    if (columNum >= _fieldsNum || recordLine >= _recordsNum) return {};
    // Cells lie row after row: with 5 fields, record 2 and column 1 are at 1 + 2 * 5 = 11.
    const long index = long(columNum) + long(recordLine) * long(_fieldsNum);
    if (index >= 0 && index < long(_dataBuf.size())) return View(_dataBuf[std::size_t(index)]);
    Debugger::LogError("Invalid search request : recordLine:{0} columNum:{1}",
                       {std::int64_t(recordLine), std::int64_t(columNum)});
    return {};
}

std::string TableHandler::GetValue(int recordLine, int columNum) const {
    return std::string(Cell(recordLine, columNum));
}

std::string TableHandler::GetColumn(int columnNum) const {
    if (columnNum < 0 || columnNum >= _fieldsNum) return {};
    return std::string(View(_columns[std::size_t(columnNum)]));
}

std::string TableHandler::GetColumn(int recordLine, const std::string& name) const {
    for (int column = 0; column < _fieldsNum; ++column) {
        // The first column of that name wins; an unknown name gives an empty string, the same as
        // an empty cell.
        if (View(_columns[std::size_t(column)]) == name) return GetValue(recordLine, column);
    }
    return {};
}

}  // namespace client
