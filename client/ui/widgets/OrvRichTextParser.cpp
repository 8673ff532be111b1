/*
 * Turns a UTF-8 string into code points plus side tables saying where tags start, what they carry
 * and which assets they need. Parse settles the text first, because mask, param and Scan all index
 * into it, then makes one pass over the '<' characters for each row of Tags(). A Matcher only
 * answers for one position; Parse writes the mask and param, and Preload derives asset paths from
 * the captured parameter. Tags stay in the returned text, so a reader of it has to step over them
 * by the lengths in the mask.
 */
#include "client/ui/widgets/OrvRichTextParser.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/ui/text/Utf8.h"

namespace client {
namespace {

using P = OrvRichTextParser;

// A match at a position: its length and captured parameter.
struct Match {
    // Counts the whole tag from '<' through '>', so at + length is where the search for the next
    // tag resumes.
    size_t length = 0;
    std::u32string param;
};

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsHex(char32_t c) {
    return IsDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}
// The caller keeps at within s, as compare throws beyond the end. A tail shorter than the prefix
// simply compares unequal, so a tag cut off at the end of the text needs no extra check.
bool StartsWith(const std::u32string& s, size_t at, std::u32string_view prefix) {
    return s.compare(at, prefix.size(), prefix) == 0;
}

// Tables of the next '>' and the next line break at or after each index, so
// that a lazy "(.+?)>" is answered in constant time at every start.
struct Scan {
    explicit Scan(const std::u32string& s)
        : text(s), nextGt(s.size() + 1), nextBreak(s.size() + 1) {
        // The text size stands for "none found". Filling from the back lets each index inherit the
        // answer of the one after it: "a>b" gives nextGt = {1, 1, 3, 3}. The extra last entry
        // keeps a lookup at the size itself in range.
        size_t gt = s.size();
        size_t br = s.size();
        for (size_t i = s.size() + 1; i-- > 0;) {
            if (i < s.size()) {
                if (s[i] == U'>') gt = std::uint32_t(i);
                if (s[i] == U'\n') br = std::uint32_t(i);
            }
            nextGt[i] = gt;
            nextBreak[i] = br;
        }
    }
    // Held by reference, so the text must outlive the Scan and stay unchanged while matchers run.
    const std::u32string& text;
    std::vector<std::uint32_t> nextGt;
    std::vector<std::uint32_t> nextBreak;
};

using Matcher = std::function<std::optional<Match>(const Scan&, size_t)>;

Matcher Literal(std::u32string_view tag) {
    return [tag](const Scan& s, size_t at) -> std::optional<Match> {
        if (!StartsWith(s.text, at, tag)) return std::nullopt;
        return Match{tag.size(), std::u32string(tag)};
    };
}

// prefix, then one or more characters other than a line break up to the first '>'.
Matcher Lazy(std::u32string_view prefix) {
    return [prefix](const Scan& s, size_t at) -> std::optional<Match> {
        if (!StartsWith(s.text, at, prefix)) return std::nullopt;
        const size_t from = at + prefix.size();
        if (from + 1 > s.text.size()) return std::nullopt;
        // The search starts one past from, so the parameter has at least one character: "<icon=>"
        // alone does not match, while "<icon=>>" captures ">". For "<res=ab>" at 0, from is 5 and
        // gt is 7, giving length 8 and "ab". A line break before gt rejects the tag.
        const size_t gt = s.nextGt[from + 1];
        if (gt >= s.text.size() || s.nextBreak[from] < gt) return std::nullopt;
        return Match{gt + 1 - at, s.text.substr(from, gt - from)};
    };
}

// prefix, then a run of digits of one of the given lengths (any when empty), then '>'.
Matcher Digits(std::u32string_view prefix, std::optional<size_t> exact) {
    return [prefix, exact](const Scan& s, size_t at) -> std::optional<Match> {
        if (!StartsWith(s.text, at, prefix)) return std::nullopt;
        const size_t from = at + prefix.size();
        size_t end = from;
        while (end < s.text.size() && IsDigit(s.text[end])) ++end;
        size_t n = end - from;
        if (n == 0) return std::nullopt;
        if (exact) {
            // A longer run is cut to the exact count and then fails the '>' test below, so
            // "<emote=012>" matches with length 11 but "<emote=0123>" does not.
            if (n < *exact) return std::nullopt;
            n = *exact;
        }
        if (from + n >= s.text.size() || s.text[from + n] != U'>') return std::nullopt;
        return Match{prefix.size() + n + 1, s.text.substr(from, n)};
    };
}

std::optional<Match> ColorTag(const Scan& s, size_t at) {
    static constexpr std::u32string_view prefix = U"<color=#";
    if (!StartsWith(s.text, at, prefix)) return std::nullopt;
    const size_t from = at + prefix.size();
    size_t end = from;
    while (end < s.text.size() && end - from < 16 && IsHex(s.text[end])) ++end;
    // The 8-character prefix and the '>' make these tags 15, 17 or 25 long, the FIXED_LEN_COLOR
    // values. Other digit counts fail: with 7 digits, the place after the sixth holds a digit and
    // there are too few for 8.
    for (size_t n : {6u, 8u, 16u}) {
        if (end - from >= n && from + n < s.text.size() && s.text[from + n] == U'>')
            return Match{prefix.size() + n + 1, s.text.substr(from, n)};
    }
    return std::nullopt;
}

struct Tag {
    int base;
    Matcher match;
    bool hasGroup;
};

// Built once, on the first call. The prefixes exclude one another, so no '<' matches two rows and
// a mask entry is never overwritten by another kind.
const std::vector<Tag>& Tags() {
    static const std::vector<Tag> tags = {
        {P::RICHTEXT_EMOTE_BASE, Digits(U"<emote=", 3), true},
        {P::RICHTEXT_CICON_BASE, Lazy(U"<icon="), true},
        {P::RICHTEXT_RES_PATH_BASE, Lazy(U"<res="), true},
        {P::RICHTEXT_COLOR_BASE, ColorTag, true},
        {P::RICHTEXT_LINK_BASE, Lazy(U"<url="), true},
        {P::RICHTEXT_UNDER_LINE_BASE, Literal(U"<u>"), false},
        {P::RICHTEXT_LINK_END, Literal(U"</url>"), false},
        {P::RICHTEXT_COLOR_END, Literal(U"</color>"), false},
        {P::RICHTEXT_UNDER_LINE_END, Literal(U"</u>"), false},
        {P::RICHTEXT_BOLD_BASE, Literal(U"<b>"), false},
        {P::RICHTEXT_BOLD_END, Literal(U"</b>"), false},
        {P::RICHTEXT_ITALIC_BASE, Literal(U"<i>"), false},
        {P::RICHTEXT_ITALIC_END, Literal(U"</i>"), false},
        {P::RICHTEXT_SIZE_BASE, Digits(U"<size=", std::nullopt), true},
        {P::RICHTEXT_SIZE_END, Literal(U"</size>"), false},
        {P::RICHTEXT_DELETE_LINE_BASE, Literal(U"<d>"), false},
        {P::RICHTEXT_DELETE_LINE_END, Literal(U"</d>"), false},
    };
    return tags;
}

std::string Fill(const std::string& format, const std::string& value) {
    // Only the first "{0}" is replaced; a format without one comes back unchanged.
    std::string out = format;
    const size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, value);
    return out;
}

void Preload(int base, const std::string& param, std::map<std::string, int>& preload) {
    if (base == P::RICHTEXT_EMOTE_BASE) {
        int n = 0;
        const auto [end, ec] = std::from_chars(param.data(), param.data() + param.size(), n);
        if (ec != std::errc() || end != param.data() + param.size()) return;
        // Both emote kinds share RICHTEXT_EMOTE_BASE in the mask; only the type stored here tells
        // them apart. The path takes the digits as written, so "007" gives "i007.png", and
        // try_emplace keeps one entry for a repeated emote.
        if (n >= P::ANIM_EMOTE_IDX_BEGIN && n <= P::ANIM_EMOTE_IDX_END)
            preload.try_emplace(Fill(P::animEmotePrefabPathFormat, param),
                                P::RICHTEXT_ANIM_EMOTE_BASE);
        else
            preload.try_emplace(Fill(P::emotePngPathFormat, param), P::RICHTEXT_EMOTE_BASE);
    } else if (base == P::RICHTEXT_RES_PATH_BASE) {
        preload.try_emplace(param, P::RICHTEXT_RES_PATH_BASE);
    } else if (base == P::RICHTEXT_CICON_BASE) {
        preload.try_emplace(Fill(P::cIconPngPathFormat, param), P::RICHTEXT_CICON_BASE);
    }
}

}  // namespace

std::u32string OrvRichTextParser::Parse(std::string_view str, std::vector<int>& mask,
                                        std::map<int, std::string>& param,
                                        std::map<std::string, int>& preLoadAsset,
                                        bool enableRichText) {
    std::u32string text = engine::DecodeUtf8(str);
    text.push_back(U'\n');
    param.clear();
    preLoadAsset.clear();
    if (enableRichText) {
        std::u32string replaced;
        replaced.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            // This has to come before the mask is sized and Scan is built, since it shortens the
            // text: "a<r>b" becomes "a", break, "b", break, with four mask entries. The new breaks
            // also end a lazy parameter, so a link with "<r>" inside it is not matched.
            if (StartsWith(text, i, U"<r>")) {
                replaced.push_back(U'\n');
                i += 2;
            } else {
                replaced.push_back(text[i]);
            }
        }
        text = std::move(replaced);
    }
    mask.assign(text.size(), 0);
    if (!enableRichText) return text;

    const Scan scan(text);
    for (const Tag& tag : Tags()) {
        for (size_t at = text.find(U'<'); at < text.size();) {
            const std::optional<Match> m = tag.match(scan, at);
            if (!m) {
                at = text.find(U'<', at + 1);
                continue;
            }
            // "<b>" at index 4 gives mask[4] = 207003, which BlockType and BlockLength split into
            // 207000 and 3 for lengths below 1000. Its param[4] is "<b>" itself, as literal tags
            // store their own text.
            mask[at] = tag.base + int(m->length);
            const std::string value = engine::EncodeUtf8(m->param);
            param[int(at)] = value;
            Preload(tag.base, value, preLoadAsset);
            at = text.find(U'<', at + m->length);
        }
    }
    return text;
}

bool OrvRichTextParser::IsPunctuation(char32_t c) {
    static constexpr std::u32string_view marks = U"[【】]~!！@#,，.。？?";
    return marks.find(c) != std::u32string_view::npos;
}

std::string OrvRichTextParser::GetLog() {
    return "为了避免不必要的性能消耗，富文本的log被屏蔽了=、=";
}

int OrvRichTextParser::GetEmoteType(int n) {
    if (n >= EMOTE_IDX_BEGIN && n <= EMOTE_IDX_END) return RICHTEXT_EMOTE_BASE;
    if (n >= ANIM_EMOTE_IDX_BEGIN && n <= ANIM_EMOTE_IDX_END) return RICHTEXT_ANIM_EMOTE_BASE;
    return RICHTEXT_UNKNOWN;
}

}  // namespace client
