/*
 * Holds no state yet, so Clear just leaves a trace entry.
 */
#include "client/timelines/fight/FTLUtils.h"

#include "client/startup/StubTrace.h"

namespace client {

void FTLUtils::Clear() {
    StubTrace::Record("FTLUtils.Clear");
}

}  // namespace client
