#include "engine/platform/SystemInfo.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdio>
#include <memory>

#include "engine/base/LockedState.h"
#include "engine/platform/DeviceProfile.h"

namespace engine {

// The facts are read from worker threads too (crash reports, downloads).
struct SystemInfo::State {
    LockedState<DeviceProfile> profile;
};

SystemInfo::State& SystemInfo::state() {
    static State instance;
    return instance;
}

namespace {

// Link-layer entries carry the hardware address; each interface has one.
std::vector<NetworkInterface> HostInterfaces() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, &freeifaddrs);
    std::vector<NetworkInterface> list;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        NetworkInterface item{entry->ifa_name, {}};
        bool allZero = true;
        for (int i = 0; i < link->sll_halen && i < 8; ++i) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", link->sll_addr[i]);
            item.hardwareAddress += digits;
            allZero = allZero && link->sll_addr[i] == 0;
        }
        if (allZero) item.hardwareAddress.clear();  // loopback
        list.push_back(std::move(item));
    }
    return list;
}

template <typename T, typename S>
T Read(S& s, T DeviceProfile::*field) {
    return s.profile.Read([field](const DeviceProfile& p) { return p.*field; });
}

}  // namespace

void SystemInfo::Init(const DeviceProfile& profile) {
    state().profile.With([&](DeviceProfile& p) { p = profile; });
}

void SystemInfo::Reset() {
    Init(DeviceProfile{});
}

std::string SystemInfo::deviceModel() {
    return Read(state(), &DeviceProfile::deviceModel);
}
std::string SystemInfo::operatingSystem() {
    return Read(state(), &DeviceProfile::operatingSystem);
}
int SystemInfo::systemMemorySize() {
    return Read(state(), &DeviceProfile::systemMemorySize);
}
int SystemInfo::processorCount() {
    return Read(state(), &DeviceProfile::processorCount);
}
int SystemInfo::processorFrequency() {
    return Read(state(), &DeviceProfile::processorFrequency);
}
std::string SystemInfo::deviceUniqueIdentifier() {
    return Read(state(), &DeviceProfile::deviceUniqueIdentifier);
}
int SystemInfo::pointerSize() {
    return Read(state(), &DeviceProfile::pointerSize);
}
std::vector<NetworkInterface> SystemInfo::networkInterfaces() {
    auto given = Read(state(), &DeviceProfile::networkInterfaces);
    return given ? std::move(*given) : HostInterfaces();
}

}  // namespace engine
