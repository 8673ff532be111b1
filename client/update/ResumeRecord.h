#pragma once

#include <map>
#include <string>
#include <string_view>

namespace client {

// The resume record "DoneFile.txt": one "name|md5" per verified download,
// LF between records and none after the last. Rewritten whole, through a
// temporary name, after each verified download and before a recorded file is
// downloaded again.
class ResumeRecord {
  public:
    static constexpr const char* FILE_NAME = "DoneFile.txt";

    // Reads the file when it exists; a name given twice keeps its last md5.
    // Lines that are not "plain-name|md5" are dropped, so a damaged record can
    // only cost a download again.
    bool Load(const std::string& path);
    // The same, from the record's text.
    void Parse(std::string_view text);
    // Adds one verified file and rewrites the record at path. False (and the
    // record on disk unchanged) when it cannot be written.
    bool Append(const std::string& path, const std::string& name, const std::string& md5,
                std::string& error);

    // Drops every record of name and rewrites the record at path; true at once
    // when name is not recorded. False (and nothing changed) when it cannot
    // be written.
    bool Forget(const std::string& path, const std::string& name, std::string& error);

    // True when name was verified with exactly this md5.
    bool Has(const std::string& name, const std::string& md5) const;
    const std::map<std::string, std::string>& entries() const { return _entries; }
    // The text as it is written: records without a final LF.
    std::string Text() const;

  private:
    void Add(std::string_view line);

    std::string _text;  // the records in the order they came, LF after each
    std::map<std::string, std::string> _entries;
};

}  // namespace client
