/*
 * Turns a string with inline tags into one styled character per code point. ApplyRichText walks
 * the text and, at a '<', looks for the next '>' and offers what lies between to MarkupState,
 * which either applies it to the running style or refuses it and stays unchanged. Refused text
 * goes out as ordinary characters. Tag characters are emitted too, so the output has the same
 * length and indices as the input.
 */
#include "engine/ui/text/RichText.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

namespace {

// Longest run between '<' and '>' still read as a tag; keeps a stray '<' in a
// long text from scanning to its end.
constexpr std::size_t kMaxTagLength = 64;
constexpr int kMaxTagSize = 10000;

struct NamedColor {
    std::u32string_view name;
    std::uint32_t rgb;
};

constexpr std::array<NamedColor, 23> kNamedColors{{
    {U"aqua", 0x00FFFF},    {U"black", 0x000000},     {U"blue", 0x0000FF},
    {U"brown", 0xA52A2A},   {U"cyan", 0x00FFFF},      {U"darkblue", 0x0000A0},
    {U"fuchsia", 0xFF00FF}, {U"green", 0x008000},     {U"grey", 0x808080},
    {U"gray", 0x808080},    {U"lightblue", 0xADD8E6}, {U"lime", 0x00FF00},
    {U"magenta", 0xFF00FF}, {U"maroon", 0x800000},    {U"navy", 0x000080},
    {U"olive", 0x808000},   {U"orange", 0xFFA500},    {U"purple", 0x800080},
    {U"red", 0xFF0000},     {U"silver", 0xC0C0C0},    {U"teal", 0x008080},
    {U"white", 0xFFFFFF},   {U"yellow", 0xFFFF00},
}};

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return -1;
}

// Needs two characters, which ParseTagColor ensures by accepting only 6 or 8 digits. "A5" gives 10
// * 16 + 5 = 165.
std::optional<std::uint8_t> HexByte(std::u32string_view two) {
    const int high = HexDigit(two[0]);
    const int low = HexDigit(two[1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

// The length check comes before the loop so that value cannot overflow: five digits reach at most
// 99999. "0012" reads as 12, while zero and sizes above kMaxTagSize are refused.
std::optional<int> ParseSize(std::u32string_view digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (char32_t c : digits) {
        if (c < U'0' || c > U'9') return std::nullopt;
        value = value * 10 + static_cast<int>(c - U'0');
    }
    if (value <= 0 || value > kMaxTagSize) return std::nullopt;
    return value;
}

// Strips one matching pair of quotes. The size check keeps a lone quote from counting as both
// ends; a mismatched quote stays and makes the later parse fail.
std::u32string_view Unquote(std::u32string_view value) {
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Running markup state; each open tag is a stack entry so closing restores
// the enclosing value.
class MarkupState {
  public:
    explicit MarkupState(const BaseStyle& base, float sizeScale)
        : base_(base), sizeScale_(sizeScale) {}

    // True when body (the text between '<' and '>') is a tag it applied.
    bool Apply(std::u32string_view body) {
        if (body == U"b") return ++bold_, true;
        if (body == U"i") return ++italic_, true;
        // Each kind of tag closes independently of the others, so tags may overlap: after b, i, /b
        // the text is still italic.
        if (body == U"/b") return Close(bold_);
        if (body == U"/i") return Close(italic_);
        if (body == U"/color") return Pop(colors_);
        if (body == U"/size") return Pop(sizes_);
        constexpr std::u32string_view kColor = U"color=";
        constexpr std::u32string_view kSize = U"size=";
        if (body.starts_with(kColor)) {
            // Parsed before anything is pushed, because a refused tag is drawn as plain text and
            // must leave the style as it was.
            const auto color = ParseTagColor(Unquote(body.substr(kColor.size())));
            if (!color) return false;
            colors_.push_back(*color);
            return true;
        }
        if (body.starts_with(kSize)) {
            const auto size = ParseSize(Unquote(body.substr(kSize.size())));
            if (!size) return false;
            // The base size arrives already scaled, so tag sizes are scaled here to match it.
            sizes_.push_back(static_cast<float>(*size) * sizeScale_);
            return true;
        }
        return false;
    }

    StyledCharacter Style(char32_t codepoint, bool markup) const {
        StyledCharacter c;
        c.codepoint = codepoint;
        c.markup = markup;
        c.size = sizes_.empty() ? base_.size : sizes_.back();
        c.color = colors_.empty() ? base_.color : colors_.back();
        c.style = base_.style;
        // Tags only add to the base style; closing a b tag cannot remove bold that the base has.
        if (bold_ > 0) c.style = c.style | FontStyle::Bold;
        if (italic_ > 0) c.style = c.style | FontStyle::Italic;
        return c;
    }

  private:
    static bool Close(int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    }
    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    BaseStyle base_;
    float sizeScale_;
    // Bold and italic carry no value to restore, so a depth count replaces a stack: with two b
    // tags open, one closing tag leaves the text bold.
    int bold_ = 0;
    int italic_ = 0;
    std::vector<Color32> colors_;
    std::vector<float> sizes_;
};

}  // namespace

std::optional<Color32> ParseTagColor(std::u32string_view value) {
    if (value.starts_with(U'#')) {
        const auto hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
        for (std::size_t i = 0; i * 2 < hex.size(); ++i) {
            const auto byte = HexByte(hex.substr(i * 2, 2));
            if (!byte) return std::nullopt;
            channels[i] = *byte;
        }
        return Color32(channels[0], channels[1], channels[2], channels[3]);
    }
    for (const auto& named : kNamedColors) {
        if (named.name == value) {
            // Each cast keeps the low eight bits, so orange, 0xFFA500, gives 255, 165 and 0.
            return Color32(static_cast<std::uint8_t>(named.rgb >> 16),
                           static_cast<std::uint8_t>(named.rgb >> 8),
                           static_cast<std::uint8_t>(named.rgb), 255);
        }
    }
    return std::nullopt;
}

std::vector<StyledCharacter> ApplyRichText(std::u32string_view text, const BaseStyle& base,
                                           bool richText, float sizeScale) {
    std::vector<StyledCharacter> out;
    out.reserve(text.size());
    MarkupState state(base, sizeScale);
    std::size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == U'<') {
            const auto close = text.find(U'>', i + 1);
            if (close != std::u32string_view::npos && close - i <= kMaxTagLength &&
                state.Apply(text.substr(i + 1, close - i - 1))) {
                // Apply has already run, so the characters of an opening tag carry the style it
                // starts and those of a closing tag the style it restores.
                for (; i <= close; ++i) out.push_back(state.Style(text[i], true));
                continue;
            }
        }
        // A refused '<' goes out alone and scanning resumes right after it, so a real tag that
        // follows is still found: with "<<b>" the first try reads "<b" and fails, the second reads
        // "b" and succeeds.
        out.push_back(state.Style(text[i], false));
        ++i;
    }
    return out;
}

}  // namespace engine
