/*
 * Plays the client's music, effects and voice lines on a fixed set of audio channels. Sounds are
 * found by sn in rows that OnInit reads from the "Audio" table, so Play by sn fails until its row
 * is there. Effects start at once on a pool channel, while a change of music is normally only
 * queued: OnLateUpdate drives StepFades, which fades the old music out, calls Play again for the
 * queued one and fades that in. A source's volume is the channel's originVolume times its
 * volumeFactor, times the fade share for music.
 */
#include "client/media/AudioManager.h"

#include <algorithm>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/resources/ResourceManager.h"
#include "client/resources/TableHandler.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/ParseNumber.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Console.h"

namespace client {

namespace {

constexpr int kMusic = 0;
constexpr int kVoiceControls = 1;
constexpr int kPoolStart = 2;
// One music channel, one voice control channel and at least one pool channel, so the pool's first
// index, 2, exists even when the configured limit is lower.
constexpr int kMinChannels = 3;

// Strips plain spaces only, not tabs. The result views the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Whatever is neither "1" nor "3", an empty cell included, counts as an effect.
SoundType KindOf(std::string_view cell) {
    const auto kind = Trim(cell);
    if (kind == "1") return SoundType::BGM;
    if (kind == "3") return SoundType::VOICE;
    return SoundType::AUDIO;
}

// Content without sounds has no "Audio" row in the object map; that is no error.
bool HasAudioTable() {
    ResourceManager* resources = ResourceManager::instance.get();
    if (!resources) return false;
    std::string editorPath, abName;
    resources->GetMapInfo("Audio", ResourceManager::kObjectType, editorPath, abName, true);
    return !abName.empty() || !editorPath.empty();
}

bool SameClip(const engine::AudioSource& source, const std::string& name) {
    return source.clip() && source.clip()->name() == name;
}

}  // namespace

void AudioManager::Init() {
    if (instance) return;
    auto* host = engine::SceneObject::Create("AudioManager");
    const int channels = std::max(AppConst::audioClipLimit, kMinChannels);
    // The sources go on before the manager, because its OnCreate collects them into channels; a
    // source added later would get none. A limit of 1 still gives 3 channels.
    for (int i = 0; i < channels; ++i) host->AddComponent<engine::AudioSource>();
    host->AddComponent<engine::AudioListener>();
    host->AddComponent<AudioManager>();
}

void AudioManager::OnCreate() {
    Manager::OnCreate();
    _audioSources.clear();
    // A channel's index is its place in this list, and channels 0 and 1 have fixed roles.
    for (auto* source : sceneObject()->GetComponents<engine::AudioSource>()) {
        _audioSources.push_back({.source = source});
    }
    _resmapSound.clear();
}

void AudioManager::OnDestroy() {
    _resmapSound.clear();
    Manager::OnDestroy();
}

engine::Task AudioManager::OnInit() {
    TableHandler table;
    if (HasAudioTable() && table.OpenFormResmap("Audio")) {
        // Columns used: 0 sn, 2 clip name, 3 kind, 4 volume, 5 loop. Column 1 is not read.
        for (int r = 0; r < table.GetRecordsNum(); ++r) {
            AudioInfo info;
            info.sn = table.GetValue(r, 0);
            info.name = table.GetValue(r, 2);
            info.soundType = KindOf(table.Cell(r, 3));
            // A volume cell that is no number gives 0, a silent sound, not the struct's default of
            // 1.
            info.volume = float(engine::ParseDouble(Trim(table.Cell(r, 4))).value_or(0));
            info.loop = table.Cell(r, 5) == "1";
            AddAudioInfo(std::move(info));
        }
    }
    co_await engine::NextFrame();
}

void AudioManager::AddAudioInfo(AudioInfo info) {
    // The key is copied out first because info is moved from in the same call. A later row with
    // the same sn replaces the earlier one.
    const std::string sn = info.sn;
    _resmapSound.insert_or_assign(sn, std::move(info));
}

engine::AudioSource* AudioManager::Channel(int idx) const {
    if (idx < 0 || idx >= channelCount()) return nullptr;
    return _audioSources[size_t(idx)].source.get();
}

// Returns the channel index, or -1 when nothing was started or queued. A loop of -1 takes the
// row's setting, 1 loops and other values do not; a negative volume takes the row's. For queued
// music the result is 0 at once, although the new clip starts only after the fade-out.
int AudioManager::Play(const std::string& sn, const std::string& moduleName, int loop, float volume,
                       bool immediate) {
    if (sn.empty()) return -1;
    const auto row = _resmapSound.find(sn);
    if (row == _resmapSound.end()) {
        Debugger::LogError("<AudioManager> 播放音乐错误，表格中不存在id={0}的数据", {sn});
        return -1;
    }
    ResourceManager* resources = ResourceManager::instance.get();
    if (!resources || !resources->ContainModule(moduleName)) {
        engine::Console::Warning("<AudioManager> 播放音效" + sn + "时，不存在模块" + moduleName +
                                 "。如果模块切换过快，属于正常，否则请检查！");
        return -1;
    }
    const AudioInfo& info = row->second;
    auto* clip = resources->LoadObject<engine::AudioClip>(info.name, moduleName);
    const bool loops = loop == -1 ? info.loop : loop == 1;
    const float vol = volume < 0 ? info.volume : volume;

    if (info.soundType != SoundType::BGM) {
        const int idx = GetIdleAudioSource();
        Play(idx, clip, sn, moduleName, loops, vol);
        return idx;
    }
    engine::AudioSource& music = *Channel(kMusic);
    if (!music.clip()) {
        // With no clip on the channel there is nothing to fade out, so the music only fades in.
        // The flag must be set before the call, which reads it to start the source silent.
        _isBgmFadeIn = true;
        Play(kMusic, clip, sn, moduleName, loops, vol);
        music.SetVolume(0);
        return kMusic;
    }
    if (SameClip(music, info.name)) {
        // The same music never restarts while it plays; it only changes module.
        _audioSources[kMusic].moduleName = moduleName;
        if (!music.isPlaying()) Play(kMusic, clip, sn, moduleName, loops, vol);
        return kMusic;
    }
    if (!immediate) {
        // Asking again for the queued music only updates its module and leaves the running fade
        // alone.
        if (_nextBgmSn == sn) {
            _nextBgmModule = moduleName;
        } else {
            _nextBgmSn = sn;
            _nextBgmModule = moduleName;
            // Loop and volume are queued as passed, -1 included; the row's defaults are filled in
            // when StepFades calls Play. Another sn during a fade-out replaces the queued one, and
            // the fade carries on.
            _nextBgmLoop = loop;
            _nextBgmVolume = volume;
            _isBgmFadeIn = false;
            _isBgmFadeOut = true;
        }
        return kMusic;
    }
    Play(kMusic, clip, sn, moduleName, loops, vol);
    return kMusic;
}

void AudioManager::Play(int idx, engine::AudioClip* clip, const std::string& sn,
                        const std::string& moduleName, bool loop, float volume) {
    // An index outside the channels throws std::out_of_range here, before any state changes.
    AudioSourceInfo& channel = _audioSources.at(size_t(idx));
    // Kept without the factor, so that SetFactor can scale it afresh: a volume of 0.8 with factor
    // 0.5 plays at 0.4.
    channel.originVolume = volume;
    channel.sn = sn;
    channel.moduleName = moduleName;
    engine::AudioSource& source = *channel.source;
    source.Stop();
    source.SetLoop(loop);
    source.SetClip(clip);
    // Music that fades in starts silent: starting at its full volume and
    // turning it down afterwards would let the mixer ramp down from full.
    const bool fadesIn = idx == kMusic && _isBgmFadeIn;
    source.SetVolume(fadesIn ? 0 : channel.originVolume * channel.volumeFactor);
    source.Play();
}

int AudioManager::PlayVoice(const std::string& name, const std::string& moduleName, float volume) {
    ResourceManager* resources = ResourceManager::instance.get();
    if (!resources) return -1;
    auto* clip = resources->LoadAsset<engine::AudioClip>(name, ResourceManager::kObjectType,
                                                         moduleName, true);
    if (!clip) return -1;
    const int idx = GetIdleAudioSource();
    // A voice line runs on a pool channel with an empty sn, since it is loaded by asset name and
    // has no table row.
    Play(idx, clip, "", moduleName, false, volume);
    return idx;
}

int AudioManager::GetIdleAudioSource() const {
    for (int i = kPoolStart; i < channelCount(); ++i) {
        if (!Channel(i)->isPlaying()) return i;
    }
    // With the whole pool busy the first pool channel is reused; the Stop in Play then cuts off
    // what it was playing.
    return kPoolStart;
}

// Stops the channel only if it still holds the expected clip, so a caller with an old index does
// not silence a sound that took the channel over. soundSn, when given, decides alone and soundName
// is ignored; with both empty the channel is stopped whatever it plays.
void AudioManager::Stop(int idx, const std::string& soundSn, const std::string& soundName) {
    engine::AudioSource& source = *_audioSources.at(size_t(idx)).source;
    if (!soundSn.empty()) {
        const auto row = _resmapSound.find(soundSn);
        if (row == _resmapSound.end()) {
            Debugger::LogError("<AudioManager> 播放音乐错误，表格中不存在sn={0}的数据", {soundSn});
            return;
        }
        if (!SameClip(source, row->second.name)) return;
    } else if (!soundName.empty() && !SameClip(source, soundName)) {
        return;
    }
    source.Stop();
    // The fade and the queued music go too, otherwise StepFades would carry on and start the next
    // music after the stop.
    if (idx == kMusic) StopFade();
}

void AudioManager::Pause(int idx) {
    engine::AudioSource& source = *_audioSources.at(size_t(idx)).source;
    if (source.isPlaying()) source.Pause();
}

void AudioManager::Resume(int idx) {
    engine::AudioSource& source = *_audioSources.at(size_t(idx)).source;
    if (source.isPaused()) source.Resume();
}

bool AudioManager::IsPlaying(int idx) const {
    return _audioSources.at(size_t(idx)).source->isPlaying();
}

// The pointer leads into the manager's own list and shows later changes to the channel; an index
// out of range gives null.
const AudioSourceInfo* AudioManager::GetAudioSourceInfo(int idx) const {
    if (idx < 0 || idx >= channelCount()) return nullptr;
    return &_audioSources[size_t(idx)];
}

float AudioManager::GetAudioLenght(int idx) const {
    const engine::AudioSource* source = Channel(idx);
    if (!source || !source->clip()) return 0;
    return source->clip()->length();
}

// An unknown sn gives a default row: empty sn and name, kind AUDIO, volume 1, no loop.
AudioInfo AudioManager::GetAudioData(const std::string& sn) const {
    const auto row = _resmapSound.find(sn);
    return row == _resmapSound.end() ? AudioInfo{} : row->second;
}

void AudioManager::ClearAllClip() {
    for (auto& channel : _audioSources) {
        channel.source->Stop();
        // Once channel 0 has no clip, the next music requested by sn skips the queue and fades
        // straight in.
        channel.source->SetClip(nullptr);
    }
}

std::vector<int> AudioManager::ChannelsOf(int soundType) const {
    switch (soundType) {
        case int(SoundType::BGM):
            return {kMusic};
        case int(SoundType::VOICE):
            return {kVoiceControls};
        case int(SoundType::AUDIO): {
            std::vector<int> pool;
            for (int i = kPoolStart; i < channelCount(); ++i) pool.push_back(i);
            return pool;
        }
        // A value outside SoundType, such as 0, addresses all channels.
        default: {
            std::vector<int> all;
            for (int i = 0; i < channelCount(); ++i) all.push_back(i);
            return all;
        }
    }
}

void AudioManager::Mute(int soundType, bool mute) {
    for (int idx : ChannelsOf(soundType)) Channel(idx)->SetMute(mute);
}

void AudioManager::SetVolumeFactor(int soundType, float factor) {
    for (int idx : ChannelsOf(soundType)) SetFactor(idx, factor);
}

// The factor stays with the channel and applies to later sounds on it too. During a music fade the
// volume set here lasts only until StepFades next writes its own, which uses the new factor.
void AudioManager::SetFactor(int idx, float factor) {
    AudioSourceInfo& channel = _audioSources.at(size_t(idx));
    channel.volumeFactor = factor;
    channel.source->SetVolume(channel.originVolume * factor);
}

void AudioManager::StopFade() {
    _isBgmFadeIn = false;
    _isBgmFadeOut = false;
    _nextBgmSn.clear();
    _nextBgmModule.clear();
    // -1 is the value Play reads as "take it from the row", for volume and loop alike.
    _nextBgmVolume = -1;
    _nextBgmLoop = -1;
    _fadeTime = 0;
}

// During a fade-out the queued music already counts as current, though the old clip is still
// heard.
std::string AudioManager::currBgmSn() const {
    return _isBgmFadeOut ? _nextBgmSn : _audioSources[kMusic].sn;
}

std::string AudioManager::currBgmModule() const {
    return _isBgmFadeOut ? _nextBgmModule : _audioSources[kMusic].moduleName;
}

void AudioManager::OnLateUpdate() {
    StepFades(engine::Time::deltaTime());
}

void AudioManager::StepFades(float frameTime) {
    AudioSourceInfo& music = _audioSources[kMusic];
    if (_isBgmFadeOut) {
        _fadeTime += frameTime;
        // With a fade-out of 1 second, 0.25 seconds in leaves 75% of the channel's volume.
        music.source->SetVolume(music.volumeFactor * music.originVolume *
                                (1 - _fadeTime / _fadeOutTime));
        if (_fadeTime >= _fadeOutTime) {
            _fadeTime = 0;
            // Set before Play so that the new clip starts silent. Passing immediate as true makes
            // Play switch the clip now instead of queueing it again.
            _isBgmFadeIn = true;
            _isBgmFadeOut = false;
            // Music that cannot be played keeps the old clip, which fades back in.
            Play(_nextBgmSn, _nextBgmModule, _nextBgmLoop, _nextBgmVolume, true);
            music.source->SetVolume(0);
        }
    }
    // This also runs in the frame that ends the fade-out, with _fadeTime back at 0: a frame of
    // 0.02 seconds puts the new music at 2% of its volume at once. originVolume is by then the new
    // music's, if Play succeeded.
    if (_isBgmFadeIn) {
        _fadeTime += frameTime;
        music.source->SetVolume(music.volumeFactor * music.originVolume *
                                (_fadeTime / _fadeInTime));
        if (_fadeTime > _fadeInTime) {
            // The formula's last step overshoots by up to a frame's share.
            music.source->SetVolume(music.volumeFactor * music.originVolume);
            StopFade();
        }
    }
}

}  // namespace client
