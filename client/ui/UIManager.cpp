#include "client/ui/UIManager.h"

#include <string>

#include "client/startup/StubTrace.h"

namespace client {

void UIManager::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("UIManager.OnCreate");
}

void UIManager::OnDestroy() {
    StubTrace::Record("UIManager.OnDestroy");
    Manager::OnDestroy();
}

engine::Node* UIManager::GetLayer(UILayer layer) {
    StubTrace::Record("UIManager.GetLayer(" + std::to_string(int(layer)) + ")");
    return nullptr;
}

void UIManager::Init() {
    StubTrace::Record("UIManager.Init");
}

}  // namespace client
