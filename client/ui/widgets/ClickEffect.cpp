#include "client/ui/widgets/ClickEffect.h"

#include "client/base/StubTrace.h"

namespace client {

void ClickEffect::OnCreate() {
    StubTrace::Record("ClickEffect.OnCreate");
}

}  // namespace client
