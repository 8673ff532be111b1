#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

struct DeviceProfileResult;

// A network interface as the host names it, with its hardware address as
// lower-case hexadecimal digits (empty for interfaces without one).
struct NetworkInterface {
    std::string name;
    std::string hardwareAddress;
    bool operator==(const NetworkInterface&) const = default;
};

// Everything a phone would tell the client about itself. The defaults are a
// landscape phone with an 80-pixel cut-out on both long sides.
struct DeviceProfile {
    struct PixelArea {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        bool operator==(const PixelArea&) const = default;
    };

    int screenWidth = 2400;
    int screenHeight = 1080;
    // Without a "safeArea" key: x 80, y 0, the screen width less 160, the full
    // screen height, taken from the final screen size.
    PixelArea safeArea{80, 0, 2240, 1080};
    float dpi = 400;
    std::string deviceModel = "Desktop";
    std::string operatingSystem = "Linux";
    SystemLanguage systemLanguage = SystemLanguage::English;
    int systemMemorySize = 8192;  // MB
    int processorCount = 8;
    int processorFrequency = 2400;  // MHz
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int pointerSize = 8;
    // The client is built for one phone platform; the desktop poses as it.
    std::string platform = "Android";
    int platformCode = 11;
    std::string deviceUniqueIdentifier = "desktop-0001";
    // Set by a "networkInterfaces" list; absent means the host's own.
    std::optional<std::vector<NetworkInterface>> networkInterfaces;

    bool operator==(const DeviceProfile&) const = default;

    // A JSON object; unknown keys are ignored, missing keys keep the defaults,
    // a value of the wrong type or out of range is an error.
    static DeviceProfileResult Load(const std::string& path);
    static DeviceProfileResult Parse(std::string_view jsonText, std::string_view sourceName);
};

struct DeviceProfileResult {
    std::optional<DeviceProfile> profile;
    std::string error;  // names the file and the field; empty on success
};

}  // namespace engine
