#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/base/Manager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class AudioClip;
}

namespace client {

enum class SoundType { BGM = 1, AUDIO = 2, VOICE = 3 };

// One row of the "Audio" table.
struct AudioInfo {
    std::string sn;
    std::string name;  // resource key of the clip
    SoundType soundType = SoundType::AUDIO;
    float volume = 1;
    bool loop = false;
};

// One channel.
struct AudioSourceInfo {
    engine::Ref<engine::AudioSource> source;
    float volumeFactor = 1;
    float originVolume = 1;
    std::string sn;  // empty for a voice line
    std::string moduleName;
};

// Every sound of the client on a fixed set of channels: 0 music (crossed over
// with fades), 1 only the voice volume and mute controls, 2.. the pool for
// effects and voice lines. Main thread only.
class AudioManager : public Manager<AudioManager> {
  public:
    std::string_view TypeName() const override { return "AudioManager"; }

    // Creates, once, the scene object "AudioManager" with its channels, the
    // listener and the manager.
    static void Init();
    // Reads the "Audio" table, then waits one frame.
    engine::Task OnInit();

    int Play(const std::string& sn, const std::string& moduleName, int loop, float volume,
             bool immediate);
    void Play(int idx, engine::AudioClip* clip, const std::string& sn,
              const std::string& moduleName, bool loop, float volume);
    int PlayVoice(const std::string& name, const std::string& moduleName, float volume);
    void Stop(int idx, const std::string& soundSn, const std::string& soundName);
    void Pause(int idx);
    void Resume(int idx);
    bool IsPlaying(int idx) const;
    const AudioSourceInfo* GetAudioSourceInfo(int idx) const;
    float GetAudioLenght(int idx) const;
    AudioInfo GetAudioData(const std::string& sn) const;
    void ClearAllClip();
    void Mute(int soundType, bool mute);
    void SetVolumeFactor(int soundType, float factor);
    void SetFactor(int idx, float factor);
    void StopFade();
    std::string currBgmSn() const;
    std::string currBgmModule() const;

    int channelCount() const { return int(_audioSources.size()); }
    bool isBgmFadeIn() const { return _isBgmFadeIn; }
    bool isBgmFadeOut() const { return _isBgmFadeOut; }
    float fadeTime() const { return _fadeTime; }
    const std::string& nextBgmSn() const { return _nextBgmSn; }
    const std::string& nextBgmModule() const { return _nextBgmModule; }
    // Adds a row (the table reader's path; tests use it as well).
    void AddAudioInfo(AudioInfo info);

  protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

  private:
    int GetIdleAudioSource() const;
    engine::AudioSource* Channel(int idx) const;
    // The channels a kind of Mute/SetVolumeFactor addresses.
    std::vector<int> ChannelsOf(int soundType) const;
    void StepFades(float frameTime);

    std::map<std::string, AudioInfo> _resmapSound;
    std::vector<AudioSourceInfo> _audioSources;
    float _fadeTime = 0;
    float _fadeInTime = 1;
    float _fadeOutTime = 1;
    bool _isBgmFadeIn = false;
    bool _isBgmFadeOut = false;
    std::string _nextBgmSn;
    std::string _nextBgmModule;
    float _nextBgmVolume = -1;
    int _nextBgmLoop = -1;
};

}  // namespace client
