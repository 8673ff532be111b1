#pragma once

#include <string>

namespace client {

// The data of the update's reports to the publisher SDK, as compact JSON
// with the members in this order. A byte that is not part of valid UTF-8
// becomes U+FFFD; building a report never fails.
struct UpdatePointInfo {
    std::string dataPath;
    std::string detail;
    std::string ToJson() const;
};

struct UpdateFailPointInfo {
    std::string dataPath;
    std::string dataCDNIP;
    std::string failType;
    std::string detail = "resource-update-fail";
    std::string ToJson() const;
};

// Report ids, keys and fail types the update sends.
struct UpdateReports {
    static constexpr const char* START_ID = "4001";
    static constexpr const char* START_KEY = "resource-update-start";
    static constexpr const char* SUCCESS_ID = "4002";
    static constexpr const char* SUCCESS_KEY = "resource-update-success";
    static constexpr const char* FAIL_ID = "4003";
    static constexpr const char* FAIL_KEY = "resource-update-fail";
    static constexpr const char* FAIL_MAIN_URL = "无法解析相关URL";
    static constexpr const char* FAIL_VERSION = "无法获取远端资源版本";
    static constexpr const char* FAIL_FILE_LIST = "无法获取远端文件列表";
    static constexpr const char* ANALYTICS_HALF = "custom_update50";
    static constexpr const char* ANALYTICS_DONE = "custom_update100";
    static constexpr const char* ANALYTICS_DATA = "{}";
};

}  // namespace client
