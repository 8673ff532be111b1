#include "client/resources/UpdateManager.h"

#include "client/resources/AssetsUpdate.h"
#include "client/startup/StubTrace.h"

namespace client {

void UpdateManager::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("UpdateManager.OnCreate");
}

void UpdateManager::OnDestroy() {
    StubTrace::Record("UpdateManager.OnDestroy");
    Manager::OnDestroy();
}

void UpdateManager::BeginUpdate(AssetsUpdate*) {
    StubTrace::Record("UpdateManager.BeginUpdate");
}

}  // namespace client
