/*
 * Passes start-up and logged errors on to the platform's crash reporter.
 */
#include "client/sdk/CrashReportHelper.h"

#include "client/base/Debugger.h"
#include "engine/platform/CrashReporter.h"

namespace client {

void CrashReportHelper::Start() {
    const auto reporter = engine::CrashReporter::Current();
    // The reporter is started with its identifier before its handler for uncaught exceptions is
    // switched on.
    reporter->Start(appId);
    reporter->EnableUncaughtExceptionHandler();
}

void CrashReportHelper::ConnectLog() {
    Debugger::SetCrashSink(&ReportLogError);
}

void CrashReportHelper::ReportLogError(const std::string& text) {
    engine::CrashReporter::Current()->ReportException("LogError", text, "");
}

}  // namespace client
