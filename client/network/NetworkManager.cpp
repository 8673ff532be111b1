#include "client/network/NetworkManager.h"

#include "client/startup/StubTrace.h"

namespace client {

void NetworkManager::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("NetworkManager.OnCreate");
}

void NetworkManager::OnDestroy() {
    StubTrace::Record("NetworkManager.OnDestroy");
    Manager::OnDestroy();
}

void NetworkManager::Init() {
    StubTrace::Record("NetworkManager.Init");
}

}  // namespace client
