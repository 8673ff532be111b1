/*
 * Plays voice lines on the audio manager's channels and remembers, per module, which channel
 * carries which line for which character. Play stops older lines as the type asks, starts the new
 * one and records it. Channels are shared with other sounds, so stopping and querying first check
 * that the channel still has the recorded clip.
 */
#include "client/media/VoiceManager.h"

#include "client/media/AudioManager.h"
#include "client/resources/ResourceManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"

namespace client {

namespace {

// The channel still holds the line: a pool channel may have gone to another sound.
bool Holds(int channel, const std::string& voiceName) {
    // A missing manager, channel record or clip counts as not held, so callers need no null checks
    // of their own.
    const AudioManager* audio = AudioManager::instance.get();
    const AudioSourceInfo* info = audio ? audio->GetAudioSourceInfo(channel) : nullptr;
    const engine::AudioClip* clip = info ? info->source->clip() : nullptr;
    return clip && clip->name() == voiceName;
}

void StopChannel(int channel) {
    if (AudioManager::instance) AudioManager::instance->Stop(channel, "", "");
}

}  // namespace

void VoiceManager::Init() {
    if (instance) return;
    engine::SceneObject::Create("VoiceManager")->AddComponent<VoiceManager>();
}

void VoiceManager::OnCreate() {
    Manager::OnCreate();
    _voiceByMouldList.clear();
}

void VoiceManager::OnDestroy() {
    _voiceByMouldList.clear();
    Manager::OnDestroy();
}

// Returns the clip's length, or 0 when no channel was given. StopAndPlay silences the recorded
// voices of every module, while Normal stops only this character's line in the same module; a
// charSn of 0 stops nothing there.
float VoiceManager::Play(const std::string& voiceSn, const std::string& modName, int charSn,
                         int type, float volume) {
    if (type == int(VoiceType::StopAndPlay)) {
        ClearAll();
    } else if (type == int(VoiceType::Normal) && charSn != 0) {
        Stop(modName, charSn);
    }
    AudioManager* audio = AudioManager::instance.get();
    const int channel = audio ? audio->PlayVoice(voiceSn, modName, volume) : -1;
    if (channel == -1) {
        engine::Console::Warning("语音ID：" + voiceSn +
                                 " 语音不存在,@策划，检查表配置 或 语音文件。");
        return 0;
    }
    const engine::AudioClip* clip = audio->GetAudioSourceInfo(channel)->source->clip();
    CheckAndSave(modName, channel, std::string(clip->name()), charSn, type);
    return clip->length();
}

void VoiceManager::CheckAndSave(const std::string& mod, int index, const std::string& voiceName,
                                int charSn, int /*type*/) {
    // The line is already playing by now; without a module it stays unrecorded, so Stop and the
    // clearing methods cannot reach it.
    if (mod.empty()) {
        engine::Console::Error("传入空字符模块的语音：" + voiceName);
        return;
    }
    ModuleVoices& voices = _voiceByMouldList[mod];
    const auto it = voices.find(index);
    if (it == voices.end()) {
        voices.emplace(index, VoiceInfo{index, charSn, voiceName});
    } else if (charSn == 0) {
        voices.erase(it);
    } else {
        it->second.voiceName = voiceName;
        it->second.charSn = charSn;
    }
}

void VoiceManager::Stop(const std::string& mod, int charSn) {
    const auto module = _voiceByMouldList.find(mod);
    if (module == _voiceByMouldList.end()) return;
    ModuleVoices& voices = module->second;
    for (auto it = voices.begin(); it != voices.end(); ++it) {
        // A record whose channel has passed to another sound is skipped, so that sound is not cut
        // off.
        if (it->second.charSn != charSn || !Holds(it->first, it->second.voiceName)) continue;
        StopChannel(it->first);
        voices.erase(it);
        // Ends at the first match, and must leave the loop because erase has invalidated the
        // iterator.
        return;
    }
}

void VoiceManager::ClearByMod(const std::string& modName, bool isClear) {
    const auto module = _voiceByMouldList.find(modName);
    if (module == _voiceByMouldList.end()) return;
    for (const auto& [channel, info] : module->second) {
        if (Holds(channel, info.voiceName)) StopChannel(channel);
    }
    module->second.clear();
    // modName may refer to the map's own key, so nothing uses it after this erase.
    if (isClear) _voiceByMouldList.erase(module);
}

void VoiceManager::ClearAll() {
    // Passing false keeps each module's entry in place; erasing it here would break the loop over
    // the same map.
    for (auto& [name, voices] : _voiceByMouldList) ClearByMod(name, false);
    _voiceByMouldList.clear();
}

float VoiceManager::VoiceClipLength(const std::string& name, const std::string& moduleName) const {
    ResourceManager* resources = ResourceManager::instance.get();
    if (name.empty() || !resources) return 0;
    // Loads the clip to read its length, without playing it; an empty name or a failed load gives
    // 0.
    auto* clip = resources->LoadAsset<engine::AudioClip>(name, ResourceManager::kObjectType,
                                                         moduleName, true);
    return clip ? clip->length() : 0;
}

bool VoiceManager::VoicePlayFinsh(const std::string& moduleName, const std::string& name) const {
    const auto module = _voiceByMouldList.find(moduleName);
    if (module == _voiceByMouldList.end()) return true;
    for (const auto& [channel, info] : module->second) {
        if (info.voiceName == name && Holds(channel, name)) {
            // Holds has just returned true, which proves the audio manager exists. A line with no
            // record, or whose channel was reused, counts as finished.
            return !AudioManager::instance->IsPlaying(channel);
        }
    }
    return true;
}

}  // namespace client
