/*
 * Serves device facts from one process-wide copy of a device profile. Init replaces the whole copy
 * under the mutex, and each getter passes Read a pointer to the field it wants. Before the first
 * Init the answers are the profile's defaults.
 */
#include "engine/platform/SystemInfo.h"

#include <mutex>

#include "engine/platform/DeviceProfile.h"

namespace engine {

// The facts are read from worker threads too (crash reports, downloads).
struct SystemInfo::State {
    std::mutex mutex;
    DeviceProfile profile;
};

SystemInfo::State& SystemInfo::state() {
    static State instance;
    return instance;
}

namespace {

// T follows from the field pointer, and S is deduced because State is private to SystemInfo and
// cannot be named here. The field is copied before the lock is released, so a later Init cannot
// change a string the caller holds.
template <typename T, typename S>
T Read(S& s, T DeviceProfile::*field) {
    std::lock_guard lock(s.mutex);
    return s.profile.*field;
}

}  // namespace

void SystemInfo::Init(const DeviceProfile& profile) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.profile = profile;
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
