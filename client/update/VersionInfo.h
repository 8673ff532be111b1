#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace client {

// The version service's answer to "/getVersion": a JSON object of which the
// client reads three string members; others are ignored.
struct VersionInfo {
    std::string platform;
    std::string id;       // "F.R": force version F, resource version R
    std::string address;  // the content base (SDK type 1) or a CDN path segment

    // Missing members read as empty. None when the text is not a JSON
    // object or a member that is present is not a string.
    static std::optional<VersionInfo> Parse(std::string_view json);
    std::string ToJson() const;

    struct Versions {
        double force = 0;
        int resource = 0;
        bool operator==(const Versions&) const = default;
    };
    // id split at its last "."; none when either side is not a number (F a
    // decimal number, R a non-negative integer) or id is empty.
    static std::optional<Versions> SplitId(std::string_view id);
};

}  // namespace client
