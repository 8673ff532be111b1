#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace client {

// How files of a content source tree become bundle entries. The content build
// packs by these rules and resource mode 0 serves the source tree by them, so
// an asset reads the same whether it came from a bundle or from its file.
class ContentRules {
  public:
    struct Entry {
        std::string name;  // short name: the resource key
        std::string path;  // editor path, "Assets/..."
        engine::AssetKind kind;
        std::vector<std::uint8_t> bytes;
    };

    // The kind a file's extension gives (".png" a texture, with a sprite
    // beside it), none for files that are not content.
    static std::optional<engine::AssetKind> KindOfFile(std::string_view fileName);
    // The entries one file contributes, named `name`.
    static std::vector<Entry> EntriesOfFile(const std::string& name, const std::string& editorPath,
                                            std::vector<std::uint8_t> bytes);
    // The resource map a kind is found through: 1 sprites, 2 templates, 3 the rest.
    static int ResourceTypeOf(engine::AssetKind kind);
    // A folder below Assets/, "UI/Login", is the bundle "ui_login".
    static std::string BundleOfFolder(std::string_view folder);
    // The file name without its last extension.
    static std::string Stem(std::string_view fileName);

    // Bundle-name prefixes whose files carry no header prefix, as the runtime starts.
    static const std::vector<std::string>& DefaultUnprefixedBundles();
    // Whether a bundle's file carries the header prefix, given the prefixes that carry none.
    static bool IsPrefixed(std::string_view bundle, const std::vector<std::string>& unprefixed);
};

}  // namespace client
