#include "client/media/Module.h"

#include <string>

#include "client/media/AudioManager.h"
#include "client/media/PlaySound.h"
#include "client/media/VoiceManager.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Use;

void DescribeAudio() {
    engine::reflect::Enum<SoundType>(
        "SoundType",
        {{"BGM", SoundType::BGM}, {"AUDIO", SoundType::AUDIO}, {"VOICE", SoundType::VOICE}});
    using Audio = AudioManager;
    Class<Audio>("AudioManager")
        .Base<engine::Behaviour>()
        .StaticProperty("instance", [] { return Audio::instance.get(); })
        .Static("Init", &Audio::Init)
        .Method("Play",
                [](Audio& self, const std::string& sn, const std::string& moduleName, int loop,
                   float volume,
                   bool immediate) { return self.Play(sn, moduleName, loop, volume, immediate); })
        .Method("PlayVoice", &Audio::PlayVoice)
        .Method("Stop", &Audio::Stop)
        .Method("Pause", &Audio::Pause)
        .Method("Resume", &Audio::Resume)
        .Method("IsPlaying", &Audio::IsPlaying)
        .Method("GetAudioLenght", &Audio::GetAudioLenght)
        .Method("ClearAllClip", &Audio::ClearAllClip)
        .Method("Mute", &Audio::Mute)
        .Method("SetVolumeFactor", &Audio::SetVolumeFactor)
        .Method("SetFactor", &Audio::SetFactor)
        .Method("StopFade", &Audio::StopFade)
        .Property("currBgmSn", &Audio::currBgmSn)
        .Property("currBgmModule", &Audio::currBgmModule);
    Class<PlaySound, Use::Both>("PlaySound")
        .Base<engine::Behaviour>()
        .Field("trigger", &PlaySound::trigger)
        .Field("soundSn", &PlaySound::soundSn)
        .Field("delayTime", &PlaySound::delayTime)
        .Field("moduleName", &PlaySound::moduleName)
        .Method("Play", &PlaySound::Play)
        .Method("OnTriggerAnim", &PlaySound::OnTriggerAnim);
}

void DescribeVoice() {
    engine::reflect::Enum<VoiceType>("VoiceType", {{"Normal", VoiceType::Normal},
                                                   {"StopAndPlay", VoiceType::StopAndPlay},
                                                   {"MoreNormal", VoiceType::MoreNormal}});
    using Voice = VoiceManager;
    Class<Voice>("VoiceManager")
        .Base<engine::Behaviour>()
        .StaticProperty("instance", [] { return Voice::instance.get(); })
        .Static("Init", &Voice::Init)
        .Method("Play", &Voice::Play)
        .Method("Stop", &Voice::Stop)
        .Method("ClearByMod", &Voice::ClearByMod)
        .Method("ClearAll", &Voice::ClearAll)
        .Method("VoiceClipLength", &Voice::VoiceClipLength)
        .Method("VoicePlayFinsh", &Voice::VoicePlayFinsh)
        .Method("CheckAndSave", &Voice::CheckAndSave);
}

void Describe() {
    DescribeAudio();
    DescribeVoice();
}

}  // namespace

engine::reflect::Module MediaModule() {
    return {.name = "client/media", .describe = &Describe};
}

}  // namespace client
