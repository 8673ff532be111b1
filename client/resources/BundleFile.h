#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace client {

// Where a bundle lives on disk and on the content network: its file name is
// the decimal text of a 32-bit string hash of its lower-case name. Shared by
// the runtime and the content build.
class BundleFile {
  public:
    // h = h * 31 + c over the UTF-16 code units, modulo 2^32, read as signed.
    static std::int32_t Hash(std::string_view name);
    // The file of the bundle: Hash of the lower-cased name, in decimal.
    static std::string FileName(std::string_view bundleName);
    // ASCII letters lowered; bundle names are ASCII by convention.
    static std::string Lower(std::string_view name);
};

}  // namespace client
