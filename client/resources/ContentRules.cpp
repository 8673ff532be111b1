/*
 * Maps source files to the entries, resource maps and bundle names they get. A file's extension
 * decides its asset kind, and EntriesOfFile turns the file into no entry, one entry, or two for a
 * picture. The remaining rules work on names alone, and those that match or build names bring them
 * to lower case first. Nothing is kept between calls except the constant list of unprefixed
 * bundles.
 */
#include "client/resources/ContentRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

#include "client/resources/BundleFile.h"

namespace client {

namespace {

using engine::AssetKind;

// Spellings must be lower case, because KindOfFile lowers the extension before comparing. The size
// must equal the number of rows: a larger one would leave rows with an empty spelling, which would
// match every file without an extension.
constexpr std::array<std::pair<std::string_view, AssetKind>, 17> kExtensions{{
    {".txt", AssetKind::Text},
    {".bytes", AssetKind::Text},
    {".json", AssetKind::Text},
    {".lua", AssetKind::Text},
    {".png", AssetKind::Texture},
    {".sprite", AssetKind::Sprite},
    {".prefab", AssetKind::Template},
    {".mat", AssetKind::Material},
    {".shader", AssetKind::Shader},
    {".ttf", AssetKind::Font},
    {".otf", AssetKind::Font},
    {".wav", AssetKind::AudioClip},
    {".ogg", AssetKind::AudioClip},
    {".video", AssetKind::VideoClip},
    {".anim", AssetKind::AnimationClip},
    {".playable", AssetKind::Timeline},
    {".skeleton", AssetKind::Skeleton},
}};

std::string_view Extension(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    // The dot stays in the result: "a.b.png" gives ".png". A leading dot is part of the name, so
    // ".png" has no extension. With a path, a dot in a folder can be the last one: "v1.2/readme"
    // gives ".2/readme", which matches no known spelling.
    return dot == std::string_view::npos || dot == 0 ? std::string_view{} : fileName.substr(dot);
}

}  // namespace

std::optional<AssetKind> ContentRules::KindOfFile(std::string_view fileName) {
    const std::string ext = BundleFile::Lower(Extension(fileName));
    for (const auto& [known, kind] : kExtensions) {
        if (ext == known) return kind;
    }
    return std::nullopt;
}

// The kind comes from editorPath, not from name, so name may lack an extension. An unknown kind
// gives an empty list.
std::vector<ContentRules::Entry> ContentRules::EntriesOfFile(const std::string& name,
                                                             const std::string& editorPath,
                                                             std::vector<std::uint8_t> bytes) {
    const auto kind = KindOfFile(editorPath);
    if (!kind) return {};
    std::vector<Entry> entries;
    if (*kind == AssetKind::Texture) {
        // An imported picture is a texture and a sprite over all of it.
        const std::string sprite = nlohmann::json{{"texture", name}}.dump();
        // Both entries share name and path and differ only in kind. The sprite's bytes are JSON
        // text pointing back at the texture by name, such as {"texture":"hero"} for "hero".
        entries.push_back({name, editorPath, AssetKind::Texture, std::move(bytes)});
        entries.push_back({name, editorPath, AssetKind::Sprite,
                           std::vector<std::uint8_t>(sprite.begin(), sprite.end())});
        return entries;
    }
    entries.push_back({name, editorPath, *kind, std::move(bytes)});
    return entries;
}

int ContentRules::ResourceTypeOf(AssetKind kind) {
    switch (kind) {
        case AssetKind::Texture:
        // Shares the texture's map, so both entries of one picture are found through the same one.
        case AssetKind::Sprite:
            return 1;
        case AssetKind::Template:
            return 2;
        default:
            return 3;
    }
}

std::string ContentRules::BundleOfFolder(std::string_view folder) {
    // Different folders can end in one bundle: "UI/Login" and "UI_Login" both give "ui_login".
    std::string name = BundleFile::Lower(folder);
    for (char& c : name) {
        if (c == '/' || c == '\\') c = '_';
    }
    return name;
}

std::string ContentRules::Stem(std::string_view fileName) {
    // ".png" comes back whole, since Extension finds none in it.
    const auto ext = Extension(fileName);
    return std::string(fileName.substr(0, fileName.size() - ext.size()));
}

const std::vector<std::string>& ContentRules::DefaultUnprefixedBundles() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Prefixes must be lower case to match in IsPrefixed.
    static const std::vector<std::string> prefixes{"video_", "filelist"};
    return prefixes;
}

bool ContentRules::IsPrefixed(std::string_view bundle, const std::vector<std::string>& unprefixed) {
    const std::string lower = BundleFile::Lower(bundle);
    // "Video_Intro" becomes "video_intro", which starts with "video_", so the answer is false. An
    // empty list makes every bundle prefixed.
    return std::none_of(unprefixed.begin(), unprefixed.end(),
                        [&](const std::string& prefix) { return lower.starts_with(prefix); });
}

}  // namespace client
