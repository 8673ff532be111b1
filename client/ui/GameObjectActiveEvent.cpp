#include "client/ui/GameObjectActiveEvent.h"

#include "client/base/StubTrace.h"

namespace client {

void GameObjectActiveEvent::Clear() {
    StubTrace::Record("GameObjectActiveEvent.Clear");
}

}  // namespace client
