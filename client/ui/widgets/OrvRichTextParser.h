#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// Rich-text markup of the chat texts. Parse keeps every character of the
// text and marks where each tag starts: mask[i] = base + tag length at a
// tag's first character, 0 elsewhere. Indices count code points.
class OrvRichTextParser {
  public:
    static constexpr int RICHTEXT_MULL_BASE = 1000;
    static constexpr int RICHTEXT_EMOTE_BASE = 100000;
    static constexpr int RICHTEXT_ANIM_EMOTE_BASE = 101000;
    static constexpr int RICHTEXT_RES_PATH_BASE = 102000;
    static constexpr int RICHTEXT_CICON_BASE = 103000;
    static constexpr int RICHTEXT_COLOR_BASE = 200000;
    static constexpr int RICHTEXT_LINK_BASE = 201000;
    static constexpr int RICHTEXT_UNDER_LINE_BASE = 202000;
    static constexpr int RICHTEXT_LINK_END = 203000;
    static constexpr int RICHTEXT_COLOR_END = 204000;
    static constexpr int RICHTEXT_ENTER = 205000;
    static constexpr int RICHTEXT_UNDER_LINE_END = 206000;
    static constexpr int RICHTEXT_BOLD_BASE = 207000;
    static constexpr int RICHTEXT_BOLD_END = 208000;
    static constexpr int RICHTEXT_ITALIC_BASE = 209000;
    static constexpr int RICHTEXT_ITALIC_END = 210000;
    static constexpr int RICHTEXT_SIZE_BASE = 211000;
    static constexpr int RICHTEXT_SIZE_END = 212000;
    static constexpr int RICHTEXT_DELETE_LINE_BASE = 213000;
    static constexpr int RICHTEXT_DELETE_LINE_END = 214000;
    static constexpr int RICHTEXT_UNKNOWN = -9999;
    static constexpr int FIXED_LEN_COLOR_NO_ALPHA = 15;
    static constexpr int FIXED_LEN_COLOR_BLOCK = 17;
    static constexpr int FIXED_LEN_COLOR_MORPH_BLOCK = 25;
    static constexpr int EMOTE_IDX_BEGIN = 1;
    static constexpr int EMOTE_IDX_END = 499;
    static constexpr int ANIM_EMOTE_IDX_BEGIN = 500;
    static constexpr int ANIM_EMOTE_IDX_END = 999;

    static inline std::string emotePngPathFormat = "Assets/OrvRichText/Atlas/i{0}.png";
    static inline std::string animEmotePrefabPathFormat = "Assets/OrvRichText/Prefabs/i{0}.prefab";
    static inline std::string cIconPngPathFormat = "Assets/OrvRichText/Atlas/Icon/{0}.png";

    // The text with "<r>" turned into line breaks and one line break added.
    static std::u32string Parse(std::string_view str, std::vector<int>& mask,
                                std::map<int, std::string>& param,
                                std::map<std::string, int>& preLoadAsset, bool enableRichText);
    static bool IsPunctuation(char32_t c);
    static std::string GetLog();
    // 100000 for 1..499, 101000 for 500..999, RICHTEXT_UNKNOWN otherwise.
    static int GetEmoteType(int n);
    static int BlockType(int mask) { return mask / RICHTEXT_MULL_BASE * RICHTEXT_MULL_BASE; }
    static int BlockLength(int mask) { return mask - BlockType(mask); }
};

}  // namespace client
