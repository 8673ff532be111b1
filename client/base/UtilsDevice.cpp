// Utils: time, device facts, the system shell, the console and files.

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "client/base/Debugger.h"
#include "client/base/FileUtil.h"
#include "client/base/Utils.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/SystemShell.h"

namespace client {

namespace fs = std::filesystem;

namespace {

// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr double kSecondsBeforeUnix = 62135596800.0;

// The readers below share this wording, and each picks its own failure value. CreateDirectory logs
// a message of its own.
void WarnMissing(const std::string& path) {
    Debugger::LogWarning("<Utils> 路径不存在：" + path);
}

// Unix seconds with the fraction; none when the file cannot be examined.
std::optional<double> LastWriteSeconds(const std::string& path) {
    struct stat info {};
    // There is no check of the file type, so directories get a time too. A modification time of 10
    // s and 500000000 ns gives 10.5.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<double>(info.st_mtim.tv_sec) +
           static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

std::string UpperHex(std::string digits) {
    // The unsigned char parameter matters: toupper is undefined for a negative char value other
    // than EOF.
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return digits;
}

}  // namespace

// Time and device -------------------------------------------------------------

std::int64_t Utils::GetTime() {
    return engine::Clock::UnixMilliseconds();
}

int Utils::GetMillisecond() {
    // This is one field of the current clock reading, not a running count. Use GetTime where two
    // moments are compared.
    return engine::Clock::Now().millisecond;
}

bool Utils::NetAvailable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Utils::IsWifi() {
    return engine::Application::internetReachability() ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

int Utils::platform() {
    return engine::Application::platformCode();
}
bool Utils::isMobilePlatform() {
    return engine::Application::isMobilePlatform();
}
std::string Utils::operatingSystem() {
    return engine::SystemInfo::operatingSystem();
}
std::string Utils::deviceUniqueIdentifier() {
    return engine::SystemInfo::deviceUniqueIdentifier();
}
std::string Utils::deviceModel() {
    return engine::SystemInfo::deviceModel();
}
int Utils::systemLanguage() {
    // Callers receive the bare number of the engine's enumerator, so renumbering that enum would
    // change what they see.
    return static_cast<int>(engine::Application::systemLanguage());
}
int Utils::MemSize() {
    return engine::SystemInfo::systemMemorySize();
}

std::string Utils::GetMacAddress() {
    const auto interfaces = engine::SystemInfo::networkInterfaces();
    // A MAC address is six bytes; longer hardware addresses (InfiniBand,
    // tunnels) are passed over rather than ending the search.
    const auto usable = [](const engine::NetworkInterface& item) {
        // Six bytes written as two hexadecimal digits each make 12 characters.
        return item.hardwareAddress.size() == 12;
    };
    std::string found;
    for (const engine::NetworkInterface& item : interfaces) {
        // The interface named en0 has priority wherever it stands in the list, hence a pass of its
        // own before the general one.
        if (item.name == "en0" && usable(item)) found = item.hardwareAddress;
    }
    for (const engine::NetworkInterface& item : interfaces) {
        // Without a usable en0 the first usable interface in list order wins. If en0 has 16 digits
        // and the next entry has 12, the next entry is taken.
        if (found.empty() && usable(item)) found = item.hardwareAddress;
    }
    if (found.empty()) {
        for (const engine::NetworkInterface& item : interfaces) {
            if (found.empty()) found = item.hardwareAddress;  // what was found, for the warning
        }
        // An address reaching this point has the wrong length. It goes into the log only, and the
        // caller gets an empty string.
        Debugger::LogWarning("<Utils> 获取设备Mac地址出错，设备型号：" + deviceModel() + found);
        return {};
    }
    return UpperHex(found);
}

void Utils::OpenUrl(std::string_view url) {
    engine::SystemShell::OpenURL(url);
}

void Utils::CopyText(std::string_view text) {
    engine::SystemShell::SetClipboard(text);
}

void Utils::Log(std::string_view str) {
    engine::Console::Info(str);
}
void Utils::LogWarning(std::string_view str) {
    engine::Console::Warning(str);
}
void Utils::LogError(std::string_view str) {
    engine::Console::Error(str);
}

// Files -------------------------------------------------------------------------

std::optional<std::string> Utils::GetFileText(const std::string& path) {
    auto text = FileUtil::GetDataFromFile(path);
    // Only an absent result is warned about, and it is passed on so the caller can tell it from a
    // text.
    if (!text) WarnMissing(path);
    return text;
}

bool Utils::Exists(const std::string& path) {
    std::error_code code;
    // True only for a directory; a regular file at the path gives false. The error code overload
    // turns a failed lookup into false instead of an exception.
    return fs::is_directory(path, code);
}

bool Utils::CreateDirectory(const std::string& path) {
    std::error_code code;
    fs::create_directories(path, code);
    // The return value of create_directories is no use here, because it is false for a directory
    // that already exists. Asking afterwards whether the directory is there makes a repeated call
    // succeed.
    if (code || !fs::is_directory(path, code)) {
        Debugger::LogWarning("<Utils> 创建目录失败：" + path);
        return false;
    }
    return true;
}

std::vector<std::string> Utils::GetFiles(const std::string& path) {
    std::error_code code;
    fs::directory_iterator entries(path, code);
    if (code) {
        WarnMissing(path);
        return {};
    }
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : entries) {
        // Subdirectories are skipped and not descended into.
        if (entry.is_regular_file(code)) files.push_back(entry.path().string());
    }
    // Directory iteration has no specified order, so sorting keeps the result stable. The paths
    // share one prefix, so comparing them whole orders by name, byte by byte: "B.txt" comes before
    // "a.txt".
    std::sort(files.begin(), files.end());
    return files;
}

int Utils::GetFilesNum(const std::string& path) {
    std::error_code code;
    // Checking first keeps a missing directory to a single warning, since GetFiles would log one
    // as well.
    if (!fs::is_directory(path, code)) {
        WarnMissing(path);
        return 0;
    }
    return static_cast<int>(GetFiles(path).size());
}

std::int64_t Utils::FileSize(const std::string& path) {
    std::error_code code;
    const auto size = fs::file_size(path, code);
    // On failure file_size returns the largest unsigned value, so the code must be tested before
    // the size is used.
    if (code) {
        WarnMissing(path);
        return -1;
    }
    return static_cast<std::int64_t>(size);
}

bool Utils::WriteFile(const std::string& path, std::string_view content) {
    return FileUtil::WriteFile(path, content);
}

std::string Utils::FileTimeString(const std::string& path) {
    const auto seconds = LastWriteSeconds(path);
    if (!seconds) {
        WarnMissing(path);
        return {};
    }
    // Clock takes whole milliseconds, so 10.5 s becomes 10500 and finer digits are cut off.
    const auto unixMs = static_cast<std::int64_t>(*seconds * 1000.0);
    // The offset is the one in force now on the device, which turns the file's time into local
    // time.
    const auto local = engine::Clock::FromUnix(unixMs, engine::Clock::Now().utcOffsetMinutes);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.year, local.month, local.day,
                       local.hour, local.minute, local.second);
}

double Utils::FileTimeInt(const std::string& path) {
    const auto seconds = LastWriteSeconds(path);
    if (!seconds) {
        WarnMissing(path);
        return -1;
    }
    // Counts from the year 1 without a local offset, unlike FileTimeString. A file written at the
    // Unix epoch gives 62135596800. At this size a double resolves about 8 microseconds, so finer
    // differences between two files are lost.
    return *seconds + kSecondsBeforeUnix;
}

}  // namespace client
