#include "client/base/StringUtil.h"

#include <unicode/ustring.h>

namespace client {

namespace {

constexpr UChar32 kReplacement = 0xFFFD;

}  // namespace

std::u16string StringUtil::ToUtf16(std::string_view text) {
    std::u16string out(text.size(), u'\0');  // never more units than bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                         &length, text.data(), static_cast<int32_t>(text.size()), kReplacement,
                         nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

std::string StringUtil::FromUtf16(std::u16string_view text) {
    std::string out(text.size() * 3, '\0');  // at most three bytes per unit
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                       reinterpret_cast<const UChar*>(text.data()),
                       static_cast<int32_t>(text.size()), kReplacement, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

std::size_t StringUtil::Utf16Length(std::string_view text) {
    return ToUtf16(text).size();
}

std::vector<std::uint8_t> StringUtil::StringToByte(std::string_view text) {
    const std::string clean = ConvertToUtf8(text);
    return {clean.begin(), clean.end()};
}

std::string StringUtil::ByteToString(const std::vector<std::uint8_t>& bytes) {
    return ConvertToUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string StringUtil::ConvertToUtf8(std::string_view text) {
    return FromUtf16(ToUtf16(text));
}

}  // namespace client
