/*
 * Percent-encodes text for one URL path segment, byte by byte, so a multi-byte UTF-8 character
 * becomes several escapes.
 */
#include "engine/net/UrlPath.h"

namespace engine {

namespace {

// RFC 3986 pchar without the percent sign: unreserved, sub-delims, ":", "@".
bool KeptAsIs(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~!$&'()*+,;=:@").find(char(c)) != std::string_view::npos;
}

}  // namespace

std::string UrlPath::EncodeSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        if (KeptAsIs(c)) {
            out += char(c);
            continue;
        }
        out += '%';
        // High four bits, then low four: "/" is 0x2F, so indexes 2 and 15 give "%2F".
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

}  // namespace engine
