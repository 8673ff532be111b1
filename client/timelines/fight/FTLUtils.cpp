/*
 * Clear only records its name with StubTrace; it resets nothing yet.
 */
#include "client/timelines/fight/FTLUtils.h"

#include "client/base/StubTrace.h"

namespace client {

void FTLUtils::Clear() {
    StubTrace::Record("FTLUtils.Clear");
}

}  // namespace client
