/*
 * Clear only leaves a StubTrace record; no performance is held.
 */
#include "client/timelines/story/PerformUtils.h"

#include "client/base/StubTrace.h"

namespace client {

void PerformUtils::Clear() {
    StubTrace::Record("PerformUtils.Clear");
}

}  // namespace client
