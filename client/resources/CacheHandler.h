#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// A small persisted list of text lines in a file of its own, rewritten whole
// (CR LF after every entry) at every change.
class CacheHandler {
  public:
    bool Open(const std::string& fileName);
    bool OpenFromStreamingAssets(const std::string& fileName);
    // The packaged data file; forgets the path, so changes are not written.
    bool OpenFromData(const std::string& fileName);
    // Parses and appends: lines trimmed, empty and "#" lines skipped.
    bool OpenFromMemory(std::string_view text);
    bool OpenFromMemory(std::span<const std::uint8_t> bytes);

    void Add(const std::string& value);
    // An index outside the list is an error of the caller (std::out_of_range).
    void Remove(int index);
    // An index outside the list changes and writes nothing.
    void Modify(int index, const std::string& value);
    void Clear();
    std::string Get(int index) const;
    int GetNum() const { return int(_list.size()); }

    const std::string& fileName() const { return _fileName; }

  private:
    void Write() const;

    std::vector<std::string> _list;
    std::string _fileName;
};

}  // namespace client
