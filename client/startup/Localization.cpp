/*
 * Both entry points only record their name with StubTrace; no texts are read.
 */
#include "client/startup/Localization.h"

#include "client/startup/StubTrace.h"

namespace client {

void Localization::Init() {
    StubTrace::Record("Localization.Init");
}

void Localization::Reload() {
    StubTrace::Record("Localization.Reload");
}

}  // namespace client
