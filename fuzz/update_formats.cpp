// Arbitrary bytes read as each of the hot update's formats: the file list
// (as text and as its bundle), the version service's answer and its id, the
// resume record, and the reports built from them, which must always be valid
// JSON whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "client/base/Debugger.h"
#include "client/update/FileList.h"
#include "client/update/ResumeRecord.h"
#include "client/update/UpdateReports.h"
#include "client/update/VersionInfo.h"
#include "engine/core/Player.h"
#include "engine/platform/Console.h"

namespace {

void ExpectJson(const std::string& text) {
    if (nlohmann::json::parse(text, nullptr, false).is_discarded()) std::abort();
}

void FileLists(std::string_view text, const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (const auto records = client::FileList::Parse(text, error)) {
        // What parses reads back the same once written.
        if (client::FileList::Parse(client::FileList::Write(*records), error) != records)
            std::abort();
    }
    client::FileList::ReadBundle({data, data + size}, error);
}

void Versions(std::string_view text) {
    const auto info = client::VersionInfo::Parse(text);
    const auto versions = client::VersionInfo::SplitId(info ? info->id : std::string(text));
    if (versions && versions->resource < 0) std::abort();
    if (info) ExpectJson(info->ToJson());
}

void Resume(std::string_view text) {
    client::ResumeRecord record;
    record.Parse(text);
    // Its own text reads back to the same entries.
    client::ResumeRecord again;
    again.Parse(record.Text());
    if (again.entries() != record.entries()) std::abort();
}

void Reports(std::string_view text) {
    const std::string bytes(text);
    const std::size_t third = bytes.size() / 3;
    ExpectJson(client::UpdateFailPointInfo{bytes.substr(0, third), bytes.substr(third, third),
                                           bytes.substr(2 * third)}
                   .ToJson());
    ExpectJson(client::UpdatePointInfo{bytes, bytes}.ToJson());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const bool quiet =
        (engine::Console::SetEcho(false), client::Debugger::debugLevel = 3, true);
    static engine::Player player;  // the list's bundle is read through it
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FileLists(text, data, size);
    Versions(text);
    Resume(text);
    Reports(text);
    return 0;
}
