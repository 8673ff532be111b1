#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace client {

// The scrambling of data tables inside bundles: every UTF-16 unit of the text
// is combined by exclusive or with the unit at the same position modulo 16 of
// the key. Applying it twice gives the text back. Shared by the runtime and
// the content build, which read the key from the same setting ("TableKey").
class TableCipher {
  public:
    static constexpr std::size_t kKeyLength = 16;

    // The key must be 16 printable ASCII characters: such units only touch the
    // low seven bits, so scrambled text stays valid UTF-16 (and UTF-8) and
    // survives being stored as text. None with the reason otherwise.
    static std::optional<TableCipher> FromKey(std::string_view key, std::string& error);

    // UTF-8 in, UTF-8 out; invalid input sequences become U+FFFD first.
    std::string Apply(std::string_view text) const;

  private:
    explicit TableCipher(std::string_view key);
    char16_t _key[kKeyLength];
};

}  // namespace client
