// Utils: text, numbers, blocked words, durations, flags and versions.

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "client/base/AppConst.h"
#include "client/base/StringUtil.h"
#include "client/base/Utils.h"
#include "client/base/UtilsReach.h"
#include "engine/base/Base64.h"
#include "engine/platform/Md5.h"

namespace client {

namespace {

// Wider than the digits 0 to 9: Roman numeral characters and fractions such as ½ count too. Half
// of a surrogate pair has the surrogate category, so a digit above U+FFFF does not count.
bool IsNumberCategory(char16_t unit) {
    switch (u_charType(unit)) {
        case U_DECIMAL_DIGIT_NUMBER:
        case U_LETTER_NUMBER:
        case U_OTHER_NUMBER:
            return true;
        default:
            return false;
    }
}

// The four emoji patterns: surrogate halves, private use, unassigned and a
// dingbat range, each matched per text unit.
bool IsEmojiUnit(char16_t unit) {
    // These symbols are assigned characters, so the category test below would miss them. The heart
    // U+2764 is caught here.
    if (unit >= 0x2702 && unit <= 0x2780) return true;
    switch (u_charType(unit)) {
        // Any character above U+FFFF arrives as two surrogate halves and so matches, rare Han
        // characters included.
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        // Which units are unassigned depends on the Unicode data of the ICU library in use.
        case U_UNASSIGNED:
            return true;
        default:
            return false;
    }
}

bool IsAllowedNameUnit(char16_t unit) {
    const bool ascii = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                       (unit >= u'0' && unit <= u'9');
    // Everything else is refused, including spaces, underscores and accented letters.
    return ascii || (unit >= 0x4E00 && unit <= 0x9FBB);
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // Handles a to f only, which is enough for hexadecimal digits; other letters stay as they
        // are.
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Root-locale lower case, so the result does not depend on the device's language.
std::string Lower(std::string_view text) {
    const std::u16string units = StringUtil::ToUtf16(text);
    // Lower-casing can lengthen a text: İ (U+0130) becomes two units. The spare room makes a
    // second pass rare.
    std::u16string lower(units.size() + 16, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            u_strToLower(reinterpret_cast<UChar*>(lower.data()), static_cast<int32_t>(lower.size()),
                         reinterpret_cast<const UChar*>(units.data()),
                         static_cast<int32_t>(units.size()), "", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            // On overflow ICU reports the length it needs, so the second attempt has exactly
            // enough room. The missing terminator then gives only a warning, which U_FAILURE does
            // not count.
            lower.assign(static_cast<std::size_t>(length), u'\0');
            continue;
        }
        if (U_FAILURE(status)) return std::string(text);
        lower.resize(static_cast<std::size_t>(length));
        return StringUtil::FromUtf16(lower);
    }
    return std::string(text);
}

// The word must not be empty: find would match at once and the position would never advance.
// SetMaskWords keeps such words out.
void ReplaceAll(std::string& text, std::string_view word, std::size_t units) {
    std::size_t at = text.find(word);
    if (at == std::string::npos) return;
    const std::string stars(units, '*');
    do {
        text.replace(at, word.size(), stars);
        // The search resumes behind the stars, so replaced text is not scanned again and a word
        // made of "*" cannot loop forever. With "xabab" and "ab" the result is "x****".
        at = text.find(word, at + stars.size());
    } while (at != std::string::npos);
}

std::string WithValue(const char* format, std::int64_t value) {
    return CompositeFormat(format, {value});
}

}  // namespace

// Text and numbers ---------------------------------------------------------

std::string Utils::Encode(std::string_view message) {
    return engine::Base64::Encode(StringUtil::ConvertToUtf8(message));
}

std::string Utils::Decode(std::string_view message) {
    auto bytes = engine::Base64::Decode(message);
    if (!bytes) throw std::invalid_argument("Decode() fail, error: the text is not Base64");
    return StringUtil::ConvertToUtf8(*bytes);
}

bool Utils::IsNumeric(std::string_view str) {
    const std::u16string units = StringUtil::ToUtf16(str);
    // Without this test an empty text would pass, as the loop would find nothing to refuse.
    if (units.empty()) return false;
    for (char16_t unit : units) {
        if (!IsNumberCategory(unit)) return false;
    }
    return true;
}

bool Utils::IsNumber(std::string_view str) {
    for (char c : str) {
        // Works on bytes, and no byte of a multi-byte UTF-8 character lies between '0' and '9'.
        // Signs and decimal points fail, while an empty text passes, unlike in IsNumeric.
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string Utils::HashToMD5Hex(std::string_view str) {
    // The same digest as md5, differing only in the case of the letters a to f.
    return Upper(md5(str));
}

std::string Utils::md5(std::string_view str) {
    return engine::Md5::OfBytes(StringUtil::ConvertToUtf8(str));
}

std::string Utils::md5file(const std::string& path) {
    std::error_code code;
    // A directory, a missing path and a failed lookup all end here, so the later message is left
    // for a file that exists but cannot be read.
    if (!std::filesystem::is_regular_file(path, code)) {
        throw std::runtime_error("md5file() fail, error:Could not find file \"" + path + "\"");
    }
    auto digest = engine::Md5::OfFile(path);
    if (!digest)
        throw std::runtime_error("md5file() fail, error:Could not read file \"" + path + "\"");
    // Returning *digest alone would copy the string, as it is a part of a local and not the local
    // itself.
    return std::move(*digest);
}

std::vector<std::string> Utils::String2Array(std::string_view str) {
    const std::u16string units = StringUtil::ToUtf16(str);
    std::vector<std::string> out;
    out.reserve(units.size());
    // One element per 16-bit unit: "a中" gives two elements, and a character above U+FFFF also
    // gives two, one for each half.
    for (char16_t unit : units) out.push_back(StringUtil::FromUtf16({&unit, 1}));
    return out;
}

std::string Utils::StringFormat(std::string_view text, const FormatArgs& args) {
    return CompositeFormat(text, args);
}

bool Utils::IsEmojiString(std::string_view str) {
    for (char16_t unit : StringUtil::ToUtf16(str)) {
        if (IsEmojiUnit(unit)) return true;
    }
    return false;
}

bool Utils::NameCheck(std::string_view str) {
    for (char16_t unit : StringUtil::ToUtf16(str)) {
        // True means the name is refused. "ab1" gives false, "a b" gives true at the space, and an
        // empty name gives false, so length must be checked elsewhere.
        if (!IsAllowedNameUnit(unit)) return true;
    }
    return false;
}

// Blocked words --------------------------------------------------------------

void Utils::SetMaskWords(std::vector<std::string> words) {
    std::vector<std::string> kept;
    for (std::string& word : words) {
        // An empty word is found in every text, so MaskWordCheck would refuse all of them and
        // ReplaceAll would never end. The conversion matches the one in MaskWordProcess, since the
        // search compares bytes.
        if (!word.empty()) kept.push_back(StringUtil::ConvertToUtf8(word));
    }
    // The assignment marks the list as loaded even when it is empty, so MaskWordInit leaves it
    // alone until ClearMaskWords.
    s_MaskWord = std::move(kept);
}

void Utils::LoadMaskWords() {
    // With nothing installed an empty list is kept as well, so the UtilsReach has to be in place
    // before the first use of the blocked words.
    UtilsReach* reach = UtilsReach::current();
    // A table that cannot be read leaves the list empty, not absent, so a
    // missing table is not read again for every name typed.
    SetMaskWords(reach ? reach->MaskWords() : std::vector<std::string>{});
}

void Utils::MaskWordInit() {
    if (!s_MaskWord) LoadMaskWords();
}

std::string Utils::MaskWordProcess(std::optional<std::string_view> str) {
    if (!str) return {};
    std::string text = StringUtil::ConvertToUtf8(*str);
    if (text.empty()) return text;
    // Must come before the loop, which dereferences the optional list.
    MaskWordInit();
    // Words apply in list order to text already changed. With "ab" before "abc", the text "abc"
    // becomes "**c" and the longer word no longer matches.
    for (const std::string& word : *s_MaskWord) {
        if (text.find(word) == std::string::npos) continue;
        // The stars follow the 16-bit length, not the bytes: a word of two common Han characters
        // takes six bytes in UTF-8 but becomes "**".
        ReplaceAll(text, word, StringUtil::Utf16Length(word));
    }
    return text;
}

bool Utils::MaskWordCheck(std::optional<std::string_view> str) {
    // True means no blocked word was found. An absent text fails and an empty one passes, both
    // without loading the list.
    if (!str) return false;
    if (str->empty()) return true;
    MaskWordInit();
    const std::string lower = Lower(*str);
    for (const std::string& word : *s_MaskWord) {
        if (lower.find(word) != std::string::npos) return false;
    }
    return true;
}

// Durations ------------------------------------------------------------------

std::string Utils::GetTimeFormat(std::int64_t second) {
    // Each remainder strips the larger units first: 90061 splits into 1 day, 1 hour, 1 minute and
    // 1 second.
    const std::int64_t d = second / 86400;
    const std::int64_t h = second % 86400 / 3600;
    const std::int64_t m = second % 3600 / 60;
    const std::int64_t s = second % 60;
    std::string out;
    // From one day up the seconds are dropped, so 90061 reads "1d 1h 1m". Zero parts are left out,
    // so 3605 reads "1h 5s".
    if (second >= 86400) {
        out = WithValue("{0}d", d);
        if (h > 0) out += WithValue(" {0}h", h);
        if (m > 0) out += WithValue(" {0}m", m);
    } else if (h > 0) {
        out = WithValue("{0}h", h);
        if (m > 0) out += WithValue(" {0}m", m);
        if (s > 0) out += WithValue(" {0}s", s);
    } else if (m > 0) {
        out = WithValue("{0}m", m);
        if (s > 0) out += WithValue(" {0}s", s);
    } else {
        // The last case prints its value even when it is zero, so the result is never empty: 0
        // gives "0s".
        out = WithValue("{0}s", s);
    }
    return out;
}

std::string Utils::GetOutLineTime(std::int64_t second) {
    const auto text = [](const char* id, std::int64_t value) {
        UtilsReach* reach = UtilsReach::current();
        // Without an installed UtilsReach the bare identifier is returned and the value is lost.
        return reach ? reach->Text(id, {value}) : std::string(id);
    };
    const std::int64_t h = second % 86400 / 3600;
    const std::int64_t m = second % 3600 / 60;
    // Only the largest unit is shown, rounded down: 90061 asks for "240003" with 1, and 7260 for
    // "240004" with 2.
    if (second >= 86400) return text("240003", second / 86400);
    if (h > 0) return text("240004", h);
    // Less than a minute is shown as 1, so 59 and 61 seconds read the same.
    return text("240005", m == 0 ? 1 : m);
}

// Flags and versions -----------------------------------------------------------

// Shift counts are taken modulo 32, as a 32-bit shift does.
bool Utils::get_sflag(std::uint8_t flags, int offset) {
    // The flags are eight bits wide, so offsets 8 to 31 give false, while 32 wraps round to bit 0.
    // For flags 5, offset 2 is set and offset 1 is not.
    return (static_cast<std::uint32_t>(flags) >> (offset & 31) & 1u) != 0;
}

bool Utils::get_int_sflag(std::int32_t flags, int offset) {
    return (static_cast<std::uint32_t>(flags) >> (offset & 31) & 1u) != 0;
}

std::int32_t Utils::set_int_sflag(std::int32_t flags, int offset, bool setZero) {
    if (setZero) return flags;
    // The shift is done unsigned so that bit 31 can be set like the others. Flags 4 with offset 0
    // give 5.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(flags) | (1u << (offset & 31)));
}

int Utils::NeedUpdate(double forceVer, int resVer, std::string_view serverVer) {
    // The last dot separates the two versions: "1.2.35" is application 1.2 and content 35. With no
    // dot, or only a leading one, the answer is -1 and nothing is thrown.
    const std::size_t dot = serverVer.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return -1;
    const std::string_view app = serverVer.substr(0, dot);
    const std::string_view content = serverVer.substr(dot + 1);
    double appVersion = 0;
    int contentVersion = 0;
    const auto appRead = std::from_chars(app.data(), app.data() + app.size(), appVersion);
    const auto contentRead =
        std::from_chars(content.data(), content.data() + content.size(), contentVersion);
    if (appRead.ec != std::errc() || appRead.ptr != app.data() + app.size() ||
        contentRead.ec != std::errc() || contentRead.ptr != content.data() + content.size()) {
        throw std::invalid_argument("NeedUpdate: \"" + std::string(serverVer) +
                                    "\" is not a version");
    }
    // The application outranks the content. Against "1.2.35", 1.1 with 40 gives 2, 1.2 with 30
    // gives 1, and 1.2 with 35 gives -1.
    if (forceVer < appVersion) return 2;
    if (resVer < contentVersion) return 1;
    return -1;
}

std::string Utils::MainURL(const std::string& version) {
    UtilsReach* reach = UtilsReach::current();
    const std::string platform = reach ? reach->PlatformID() : "9999";
    // The parts are joined as they stand, so the version must already be in a form that fits a
    // query string.
    return AppConst::mainURL + "?platform=" + platform + "&zone=" + AppConst::zone +
           "&version=" + version;
}

}  // namespace client
