#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/base/CompositeFormat.h"

namespace client {

// Reader and writer of the small key=value settings files. Lines are trimmed;
// empty lines and lines starting with "#" are skipped; the first "=" splits
// key from value (neither trimmed again); a line without one, or starting
// with it, is a key with an empty value. A repeated key keeps its first place
// and takes the last value. Written files use CR LF and no byte-order mark.
class ConfigHandler {
  public:
    using Entry = std::pair<std::string, std::string>;
    // A configuration text by its key; none when the source has no such text.
    using DataTextSource = std::optional<std::string> (*)(const std::string& key);

    // Clears, remembers fileName and reads it; false when it does not exist.
    bool Open(const std::string& fileName);
    // Clears, remembers the package asset directory + "/" + fileName and
    // reads it through the package file request.
    bool OpenFromStreamingAssets(const std::string& fileName);
    // Adds a configuration text to the map: the data text source's text of
    // that key when one is installed and has it, else the package data file.
    // The result cannot be flushed.
    bool OpenFromData(const std::string& fileName);
    // The resource manager, which sits above this folder, installs itself
    // here while it exists; none reads the package data only.
    static void SetDataTextSource(DataTextSource source) { _dataTextSource = source; }
    // Adds the lines of the text to the map; false for an empty text. A
    // leading byte-order mark is dropped and invalid UTF-8 replaced.
    bool OpenFromMemory(std::string_view text);

    std::string ReadValue(const std::string& key, const std::string& defaultValue) const;
    void WriteValue(const std::string& key, std::string value, bool onlyRecord = false);
    template <class T>
    requires std::integral<T> || std::floating_point<T> || std::is_enum_v<T>
    void WriteValue(const std::string& key, T value, bool onlyRecord = false) {
        FormatArg arg;
        if constexpr (std::same_as<T, bool>) {
            arg = value;
        } else if constexpr (std::is_enum_v<T>) {
            arg = std::int64_t(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::integral<T>) {
            arg = std::int64_t(value);
        } else if constexpr (std::same_as<T, float>) {
            arg = FloatArg(value);
        } else {
            arg = double(value);
        }
        WriteValue(key, StoredText(arg), onlyRecord);
    }
    // The text a value is stored as: integral numbers without a fraction,
    // other numbers in their shortest text that reads back exactly ("NaN",
    // "Infinity", "-Infinity"), flags as "True"/"False", none as the empty
    // text, texts as they are.
    static std::string StoredText(const FormatArg& value);

    // Writes the map to the remembered path, creating its directory. False
    // (and logged) when there is no path or the file cannot be written.
    bool Flush() const;
    void Clear();
    // Takes a copy of the other's entries in their order and writes it at once.
    void Copy(const ConfigHandler& other);

    const std::vector<Entry>& entries() const { return _dict; }
    const std::string& fileName() const { return _fileName; }

  private:
    void Set(std::string key, std::string value);
    void ClearMap();

    std::vector<Entry> _dict;  // in first-seen order
    std::unordered_map<std::string, size_t> _index;
    std::string _fileName;

    static inline DataTextSource _dataTextSource = nullptr;
};

}  // namespace client
