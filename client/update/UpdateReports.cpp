#include "client/update/UpdateReports.h"

#include <nlohmann/json.hpp>

namespace client {

std::string UpdatePointInfo::ToJson() const {
    nlohmann::ordered_json doc;
    doc["dataPath"] = dataPath;
    doc["detail"] = detail;
    return doc.dump();
}

std::string UpdateFailPointInfo::ToJson() const {
    nlohmann::ordered_json doc;
    doc["dataPath"] = dataPath;
    doc["dataCDNIP"] = dataCDNIP;
    doc["failType"] = failType;
    doc["detail"] = detail;
    return doc.dump();
}

}  // namespace client
