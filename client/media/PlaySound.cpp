/*
 * Plays a sound through the audio manager when the event code passed to Play equals the configured
 * trigger. The lifecycle and pointer handlers feed in their codes, and a positive delay hands the
 * call to a task on the manager.
 */
#include "client/media/PlaySound.h"

#include "client/media/AudioManager.h"
#include "client/resources/ResModuleUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"

namespace client {

namespace {

// Runs on the manager: the object may be disabled or gone when the delay ends.
engine::Task PlayLater(float seconds, std::string sn, std::string moduleName) {
    co_await engine::Seconds(seconds);
    if (AudioManager::instance) AudioManager::instance->Play(sn, moduleName, -1, -1, false);
}

}  // namespace

void PlaySound::Play(int code) {
    if (code != trigger || soundSn.empty()) return;
    // The name is resolved before the delay, while the parent chain can still be searched; the
    // task then carries its own copies.
    ResolveModule();
    if (delayTime > 0) {
        if (AudioManager::instance) {
            AudioManager::instance->StartTask(PlayLater(delayTime, soundSn, moduleName));
        }
        return;
    }
    if (AudioManager::instance) AudioManager::instance->Play(soundSn, moduleName, -1, -1, false);
}

void PlaySound::OnTriggerAnim(const std::string& sn) {
    // The id is stored even when trigger is not 7, in which case Play returns without a sound.
    soundSn = sn;
    Play(7);
}

void PlaySound::ResolveModule() {
    if (moduleName.empty()) {
        if (auto* handle = sceneObject()->GetComponentInParent<ResModuleUtility>(true)) {
            moduleName = handle->moduleName;
        } else {
            engine::Console::Error(
                "<PlaySound> 播放音效时，缺少资源管理器ResModuleUtility, 名称：" +
                std::string(sceneObject()->name()));
        }
    }
}

}  // namespace client
