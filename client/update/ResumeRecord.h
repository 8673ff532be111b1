#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class BackgroundWorker;
}

namespace client {

// The resume record "DoneFile.txt": one "name|md5" per verified download,
// LF between records and none after the last. Rewritten whole, through a
// temporary and synced to the disk, after verified downloads and before a
// recorded file is downloaded again. The writes run in order on a thread of
// their own (a sync can take long on a busy disk), at most one every 200 ms
// unless hurried, the latest text replacing one not yet begun: a kill costs
// at most the downloads verified in the last of those gaps.
class ResumeRecord {
  public:
    static constexpr const char* FILE_NAME = "DoneFile.txt";

    ResumeRecord();
    ~ResumeRecord();
    ResumeRecord(const ResumeRecord&) = delete;
    ResumeRecord& operator=(const ResumeRecord&) = delete;

    // Reads the file when it exists; a name given twice keeps its last md5.
    // Lines that are not "plain-name|md5" are dropped, so a damaged record can
    // only cost a download again.
    bool Load(const std::string& path);
    // The same, from the record's text.
    void Parse(std::string_view text);
    // Adds one verified file and starts rewriting the record at path.
    void Append(const std::string& path, const std::string& name, const std::string& md5);
    // Drops every record of name and starts rewriting the record at path;
    // nothing when name is not recorded.
    void Forget(const std::string& path, const std::string& name);

    // Starts the rewrite asked for without waiting for the gap.
    void Hurry();
    // Whether every rewrite asked for has ended; error holds the first
    // failure (the record on disk then is an older one).
    bool Settled(std::string& error) const;
    // Hurries and waits until Settled; false with the first failure.
    bool Wait(std::string& error);

    // True when name was verified with exactly this md5.
    bool Has(const std::string& name, const std::string& md5) const;
    const std::map<std::string, std::string>& entries() const { return _entries; }
    // The text as it is written: records without a final LF.
    std::string Text() const;

  private:
    struct Writer;

    void Add(std::string_view line);
    void WriteLater(const std::string& path);

    std::string _text;  // the records in the order they came, LF after each
    std::map<std::string, std::string> _entries;
    std::shared_ptr<Writer> _writer;
    // Last: destroyed first, ending the write in progress before the rest goes.
    std::unique_ptr<engine::BackgroundWorker> _thread;  // made at the first write
};

}  // namespace client
