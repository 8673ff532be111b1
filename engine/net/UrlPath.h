#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text placed in a URL's path.
struct UrlPath {
    // Percent-encodes every byte a path segment may not hold as it is ("%"
    // included, so the text's own "%20" arrives as "%20"); call it once, on
    // the raw text, never on a result.
    static std::string EncodeSegment(std::string_view text);
};

}  // namespace engine
