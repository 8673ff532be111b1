/*
 * Clear just notes the call in StubTrace and changes nothing.
 */
#include "client/timelines/world/WorldTLUtils.h"

#include "client/base/StubTrace.h"

namespace client {

void WorldTLUtils::Clear() {
    StubTrace::Record("WorldTLUtils.Clear");
}

}  // namespace client
