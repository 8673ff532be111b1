#pragma once

#include <optional>
#include <string>

namespace engine {

// reference resolved against base as a browser would (RFC 3986, section 5);
// an absolute reference stays as it is. None when base is no absolute URL.
std::optional<std::string> ResolveUrl(const std::string& base, const std::string& reference);

}  // namespace engine
