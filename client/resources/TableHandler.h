#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// One tab-separated data table in memory, answering cell queries by record and
// column. Cells are spans of the text kept by the handler, so a table of many
// small cells costs one copy of its text and eight bytes per cell.
class TableHandler {
  public:
    // Reads the table by resource mode: 2 the working directory's Assets/
    // tree, 1 the bundle (descrambled), otherwise the application data
    // directory; abName's "_" stand for "/" in the file modes.
    bool OpenInAB(const std::string& fileName, const std::string& abName);
    // The table whose bundle the object resource map gives for the key.
    bool OpenFormResmap(const std::string& reskeyname);
    bool OpenFromData(const std::string& fileName);
    // A file of the file system; false when it does not exist.
    bool Open(const std::string& fileName);
    bool OpenFromMemory(std::string_view text);
    bool OpenFromMemory(std::span<const std::uint8_t> bytes);
    // Takes the text without copying it.
    bool OpenFromMemory(std::string&& text);

    std::string GetValue(int recordLine, int columNum) const;
    std::string GetColumn(int columnNum) const;
    std::string GetColumn(int recordLine, const std::string& name) const;
    int GetRecordsNum() const { return _recordsNum; }
    int GetFieldsNum() const { return _fieldsNum; }

    // The cell without a copy; valid while the handler lives.
    std::string_view Cell(int recordLine, int columNum) const;

  private:
    struct Span {
        std::uint32_t offset;
        std::uint32_t length;
    };
    // Parses _text from `start` (a text appended to what earlier opens read).
    bool Parse(std::size_t start);
    std::string_view View(Span span) const { return {_text.data() + span.offset, span.length}; }

    int _recordsNum = 0;
    int _fieldsNum = 0;
    std::vector<Span> _dataBuf;
    std::vector<Span> _columns;
    std::string _fileName;
    std::string _text;  // every text read, one after the other
};

}  // namespace client
