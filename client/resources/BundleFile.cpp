/*
 * Derives a bundle's file name by lowering, hashing and printing it; the hash is signed, so the
 * name can begin with a minus.
 */
#include "client/resources/BundleFile.h"

#include <utf8.h>

namespace client {

std::int32_t BundleFile::Hash(std::string_view name) {
    // Malformed UTF-8 is replaced first, since utf8to16 throws on it. "ab" hashes to 97 * 31 + 98
    // = 3105.
    const std::string valid = utf8::replace_invalid(std::string(name));
    std::uint32_t h = 0;
    for (const char16_t unit : utf8::utf8to16(valid)) h = h * 31u + std::uint32_t(unit);
    return std::int32_t(h);
}

std::string BundleFile::FileName(std::string_view bundleName) {
    return std::to_string(Hash(Lower(bundleName)));
}

std::string BundleFile::Lower(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace client
