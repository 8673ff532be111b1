#include "client/media/PlaySound.h"

#include "client/media/AudioManager.h"
#include "client/resources/ResModuleUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"

namespace client {

void PlaySound::Play(int code) {
    if (code != trigger || soundSn.empty()) return;
    if (delayTime > 0) {
        StartTask(PlayLater(delayTime));
        return;
    }
    PlayNow();
}

void PlaySound::OnTriggerAnim(const std::string& sn) {
    soundSn = sn;
    Play(7);
}

engine::Task PlaySound::PlayLater(float seconds) {
    co_await engine::Seconds(seconds);
    PlayNow();
}

void PlaySound::PlayNow() {
    if (moduleName.empty()) {
        if (auto* handle = sceneObject()->GetComponentInParent<ResModuleUtility>(true)) {
            moduleName = handle->moduleName;
        } else {
            engine::Console::Error(
                "<PlaySound> 播放音效时，缺少资源管理器ResModuleUtility, 名称：" +
                std::string(sceneObject()->name()));
        }
    }
    if (AudioManager::instance) AudioManager::instance->Play(soundSn, moduleName, -1, -1, false);
}

}  // namespace client
