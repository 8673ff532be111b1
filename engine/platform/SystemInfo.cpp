#include "engine/platform/SystemInfo.h"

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

}  // namespace engine
