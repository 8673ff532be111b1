#include "client/media/VoiceManager.h"

#include "client/base/StubTrace.h"
#include "engine/core/SceneObject.h"

namespace client {

void VoiceManager::Init() {
    StubTrace::Record("VoiceManager.Init");
    if (instance) return;
    engine::SceneObject::Create("VoiceManager")->AddComponent<VoiceManager>();
}

void VoiceManager::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("VoiceManager.OnCreate");
}

void VoiceManager::OnDestroy() {
    StubTrace::Record("VoiceManager.OnDestroy");
    Manager::OnDestroy();
}

}  // namespace client
