/*
 * Turns the version service's JSON text into a VersionInfo and back, and splits its id into the
 * two numbers the update check compares. Bad input comes back as an empty optional.
 */
#include "client/update/VersionInfo.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/base/ParseNumber.h"

namespace client {

std::optional<VersionInfo> VersionInfo::Parse(std::string_view json) {
    // With exceptions turned off, broken JSON gives a discarded value, which fails the is_object()
    // test below.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    VersionInfo info;
    for (auto [key, field] : {std::pair{"platform", &info.platform}, std::pair{"id", &info.id},
                              std::pair{"address", &info.address}}) {
        const auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) continue;
        if (!it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    return info;
}

std::string VersionInfo::ToJson() const {
    nlohmann::ordered_json doc;
    doc["platform"] = platform;
    doc["id"] = id;
    doc["address"] = address;
    // Invalid UTF-8 in a member is replaced instead of making dump() throw.
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<VersionInfo::Versions> VersionInfo::SplitId(std::string_view id) {
    // The last dot counts, so "1.2.57" gives force 1.2 and resource 57. The force part is a
    // decimal number: "1.10" equals "1.1".
    const auto dot = id.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view force = id.substr(0, dot);
    const std::string_view resource = id.substr(dot + 1);
    Versions versions;
    const auto parsedForce = engine::ParseDouble(force, std::chars_format::fixed);
    const auto parsedResource = engine::ParseInt<int>(resource);
    if (!parsedForce || !parsedResource || *parsedResource < 0) return std::nullopt;
    versions.force = *parsedForce;
    versions.resource = *parsedResource;
    return versions;
}

}  // namespace client
