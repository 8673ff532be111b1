#include "client/update/UpdateReports.h"

#include <nlohmann/json.hpp>

namespace client {

namespace {

// Addresses come from outside and may hold bytes that are not UTF-8: each
// such byte becomes U+FFFD rather than failing the report.
std::string Dump(const nlohmann::ordered_json& doc) {
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string UpdatePointInfo::ToJson() const {
    nlohmann::ordered_json doc;
    doc["dataPath"] = dataPath;
    doc["detail"] = detail;
    return Dump(doc);
}

std::string UpdateFailPointInfo::ToJson() const {
    nlohmann::ordered_json doc;
    doc["dataPath"] = dataPath;
    doc["dataCDNIP"] = dataCDNIP;
    doc["failType"] = failType;
    doc["detail"] = detail;
    return Dump(doc);
}

}  // namespace client
