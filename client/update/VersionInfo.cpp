#include "client/update/VersionInfo.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace client {

std::optional<VersionInfo> VersionInfo::Parse(std::string_view json) {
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
    return doc.dump();
}

std::optional<VersionInfo::Versions> VersionInfo::SplitId(std::string_view id) {
    const auto dot = id.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view force = id.substr(0, dot);
    const std::string_view resource = id.substr(dot + 1);
    Versions versions;
    const auto [fEnd, fEc] = std::from_chars(force.data(), force.data() + force.size(),
                                             versions.force, std::chars_format::fixed);
    const auto [rEnd, rEc] =
        std::from_chars(resource.data(), resource.data() + resource.size(), versions.resource);
    if (force.empty() || fEc != std::errc() || fEnd != force.data() + force.size()) {
        return std::nullopt;
    }
    if (resource.empty() || rEc != std::errc() || rEnd != resource.data() + resource.size() ||
        versions.resource < 0) {
        return std::nullopt;
    }
    return versions;
}

}  // namespace client
