/*
 * Sole definition of Clear, which just records the call by name through StubTrace.
 */
#include "client/ui/GameObjectActiveEvent.h"

#include "client/startup/StubTrace.h"

namespace client {

void GameObjectActiveEvent::Clear() {
    StubTrace::Record("GameObjectActiveEvent.Clear");
}

}  // namespace client
