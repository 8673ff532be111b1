#include "client/media/AudioManager.h"

#include "client/base/StubTrace.h"
#include "engine/core/SceneObject.h"

namespace client {

void AudioManager::Init() {
    StubTrace::Record("AudioManager.Init");
    if (instance) return;
    engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
}

engine::Task AudioManager::OnInit() {
    StubTrace::Record("AudioManager.OnInit");
    co_return;
}

void AudioManager::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("AudioManager.OnCreate");
}

void AudioManager::OnDestroy() {
    StubTrace::Record("AudioManager.OnDestroy");
    Manager::OnDestroy();
}

}  // namespace client
