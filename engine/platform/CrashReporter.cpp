/*
 * Holds the process-wide reporter and hands it out as a shared pointer, so a caller's reporter
 * stays alive when another is installed meanwhile.
 */
#include "engine/platform/CrashReporter.h"

#include "engine/base/LockedState.h"
#include "engine/platform/DesktopCrashReporter.h"

namespace engine {

namespace {

using Installed = std::shared_ptr<CrashReporter>;

LockedState<Installed>& installed() {
    // Made without a file or crash directory, so its reports stay in memory.
    static LockedState<Installed> instance{std::make_shared<DesktopCrashReporter>()};
    return instance;
}

}  // namespace

std::shared_ptr<CrashReporter> CrashReporter::Current() {
    return installed().Read([](const Installed& reporter) { return reporter; });
}

void CrashReporter::Install(std::shared_ptr<CrashReporter> reporter) {
    installed().With([&](Installed& slot) {
        slot = reporter ? std::move(reporter) : std::make_shared<DesktopCrashReporter>();
    });
}

}  // namespace engine
