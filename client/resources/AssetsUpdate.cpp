/*
 * Each call to the update screen only records a trace line; the progress value is left out of it.
 */
#include "client/resources/AssetsUpdate.h"

#include "client/startup/StubTrace.h"

namespace client {

void AssetsUpdate::UpdateProgress(const std::string& hintText, float) {
    StubTrace::Record("AssetsUpdate.UpdateProgress(" + hintText + ")");
}

void AssetsUpdate::UpdateDone() {
    StubTrace::Record("AssetsUpdate.UpdateDone");
}

}  // namespace client
