/*
 * Answers calls made through UtilsReach by forwarding to the SDK helper, the data tables and
 * localization. InstallShared must run first, and the bridge itself keeps no data, so each call
 * reads its source afresh.
 */
#include "client/startup/UtilsBridge.h"

#include "client/resources/Localization.h"
#include "client/resources/TableHandler.h"
#include "client/sdk/ZuSDKHelper.h"

namespace client {

std::string UtilsBridge::PlatformID() {
    // The SDK's own answer when it is not in use.
    ZuSDKHelper* sdk = ZuSDKHelper::instance.get();
    return sdk ? sdk->GetPlatformID() : "9999";
}

std::vector<std::string> UtilsBridge::MaskWords() {
    TableHandler table;
    // A table that can't be opened gives an empty list, not an error.
    if (!table.OpenFormResmap("MaskWord")) return {};
    std::vector<std::string> words;
    for (int record = 1; record < table.GetRecordsNum(); ++record) {
        // The word comes from column 1; blank cells are dropped, so no empty mask word reaches the
        // caller.
        std::string word(table.Cell(record, 1));
        if (!word.empty()) words.push_back(std::move(word));
    }
    return words;
}

std::string UtilsBridge::Text(const std::string& id, const FormatArgs& args) {
    return Localization::Get(id, args);
}

void UtilsBridge::InstallShared() {
    // Built on the first call only; later calls install the same object.
    static UtilsBridge bridge;
    UtilsReach::Install(&bridge);
}

}  // namespace client
