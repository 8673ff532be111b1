/*
 * Records the clear call in the stub trace and resets nothing.
 */
#include "client/ui/UISystem.h"

#include "client/startup/StubTrace.h"

namespace client {

void UISystem::Clear() {
    StubTrace::Record("UISystem.Clear");
}

}  // namespace client
