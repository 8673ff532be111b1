/*
 * Holds the one process-wide crash reporter behind a mutex, starting with a desktop one, so
 * Current gives a reporter even before any Install.
 */
#include "engine/platform/CrashReporter.h"

#include <mutex>

#include "engine/platform/DesktopCrashReporter.h"

namespace engine {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<CrashReporter> reporter = std::make_shared<DesktopCrashReporter>();
};

Installed& installed() {
    static Installed instance;
    return instance;
}

}  // namespace

std::shared_ptr<CrashReporter> CrashReporter::Current() {
    auto& slot = installed();
    std::lock_guard lock(slot.mutex);
    // The caller's shared pointer keeps this reporter alive even if Install replaces it meanwhile.
    return slot.reporter;
}

void CrashReporter::Install(std::shared_ptr<CrashReporter> reporter) {
    auto& slot = installed();
    std::lock_guard lock(slot.mutex);
    slot.reporter = reporter ? std::move(reporter) : std::make_shared<DesktopCrashReporter>();
}

}  // namespace engine
