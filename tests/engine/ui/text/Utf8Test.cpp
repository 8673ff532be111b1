/*
 * Pins how the UTF-8 decoder treats well-formed and malformed bytes, and checks that encoding
 * reverses decoding for well-formed text.
 */
#include <gtest/gtest.h>

#include "engine/ui/text/Utf8.h"

namespace engine {
namespace {

TEST(Utf8, DecodesEachMalformedByteToOneReplacement) {
    struct Case {
        std::string_view utf8;
        std::u32string decoded;
    };
    // The literal of the last case is split because a hex escape runs on through hex digits, and b
    // is one.
    for (const auto& [utf8, decoded] : {
             Case{"a\xC3\xA9", U"a\u00E9"},
             Case{"\xE4\xB8\xAD\xF0\x9F\x98\x80", U"\u4E2D\U0001F600"},
             Case{"\xE4\xB8", U"\uFFFD\uFFFD"},            // cut short
             Case{"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
             Case{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
             Case{"\xFF"
                  "b",
                  U"\uFFFDb"},
         }) {
        EXPECT_EQ(DecodeUtf8(utf8), decoded);
        // The count must agree with the decoder on bad bytes too.
        EXPECT_EQ(CountCodepoints(utf8), decoded.size());
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
}

}  // namespace
}  // namespace engine
