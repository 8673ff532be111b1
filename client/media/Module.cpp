/*
 * Registers the audio, voice and video types with the engine's reflection, giving scripts their
 * names, fields and methods. MediaModule returns a record that points to Describe, which runs one
 * function per area. The quoted strings are the registered names and are separate from the C++
 * identifiers, so renaming a member in C++ does not rename it for scripts. Most methods are bound
 * directly; lambdas stand in where an overload must be chosen, a static instance is read or a
 * pointer result has to become a value.
 */
#include "client/media/Module.h"

#include <optional>
#include <string>

#include "client/media/AudioManager.h"
#include "client/media/PlaySound.h"
#include "client/media/VideoManager.h"
#include "client/media/VoiceManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Use;

void DescribeAudio() {
    // Gives scripts names for the kinds, but Mute and SetVolumeFactor take a plain int, and a
    // number outside these three reaches every channel.
    engine::reflect::Enum<SoundType>(
        "SoundType",
        {{"BGM", SoundType::BGM}, {"AUDIO", SoundType::AUDIO}, {"VOICE", SoundType::VOICE}});
    // GetAudioData returns its row by value, so writing to these fields on its result does not
    // change the manager's table.
    Class<AudioInfo>("AudioInfo")
        .Field("sn", &AudioInfo::sn)
        .Field("name", &AudioInfo::name)
        .Field("soundType", &AudioInfo::soundType)
        .Field("volume", &AudioInfo::volume)
        .Field("loop", &AudioInfo::loop);
    // The scripts get a copy of the channel's record: its source is the channel's own.
    Class<AudioSourceInfo>("AudioSourceInfo")
        .ReadOnlyField("source", &AudioSourceInfo::source)
        .ReadOnlyField("volumeFactor", &AudioSourceInfo::volumeFactor)
        .ReadOnlyField("originVolume", &AudioSourceInfo::originVolume)
        .ReadOnlyField("sn", &AudioSourceInfo::sn)
        .ReadOnlyField("moduleName", &AudioSourceInfo::moduleName);
    using Audio = AudioManager;
    // The two Play entries share one name and differ in their parameters: the first looks a sound
    // up by sn and returns a channel index or -1, the second puts a given clip on a given channel
    // and returns nothing. The instance property runs its lambda at each read, so it follows the
    // current manager instead of one captured at registration. OnInit, AddAudioInfo and the fade
    // getters are not registered and remain for C++ callers.
    Class<Audio>("AudioManager")
        .Base<engine::Behaviour>()
        .StaticProperty("instance", [] { return Audio::instance.get(); })
        .Static("Init", &Audio::Init)
        .Method("Play",
                [](Audio& self, const std::string& sn, const std::string& moduleName, int loop,
                   float volume,
                   bool immediate) { return self.Play(sn, moduleName, loop, volume, immediate); })
        .Method("Play", [](Audio& self, int idx, engine::AudioClip* clip, const std::string& sn,
                           const std::string& moduleName, bool loop,
                           float volume) { self.Play(idx, clip, sn, moduleName, loop, volume); })
        .Method("PlayVoice", &Audio::PlayVoice)
        .Method("Stop", &Audio::Stop)
        .Method("Pause", &Audio::Pause)
        .Method("Resume", &Audio::Resume)
        .Method("IsPlaying", &Audio::IsPlaying)
        .Method("GetAudioLenght", &Audio::GetAudioLenght)
        .Method("GetAudioSourceInfo",
                [](const Audio& self, int idx) -> std::optional<AudioSourceInfo> {
                    const AudioSourceInfo* info = self.GetAudioSourceInfo(idx);
                    // The native call returns a pointer into the channel list, null for a bad
                    // index. Here null becomes an empty optional and a hit is copied, so the
                    // record is a snapshot: a later SetFactor does not show in a copy already
                    // taken.
                    if (!info) return std::nullopt;
                    return *info;
                })
        .Method("GetAudioData", &Audio::GetAudioData)
        .Method("ClearAllClip", &Audio::ClearAllClip)
        .Method("Mute", &Audio::Mute)
        .Method("SetVolumeFactor", &Audio::SetVolumeFactor)
        .Method("SetFactor", &Audio::SetFactor)
        .Method("StopFade", &Audio::StopFade)
        .Property("currBgmSn", &Audio::currBgmSn)
        .Property("currBgmModule", &Audio::currBgmModule);
    // PlaySound is described with Use::Both, unlike the managers here, and its four fields can be
    // written as well as read.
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
    // Only the instance, Init and the methods are registered; scripts get no direct access to this
    // manager's fields.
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

void DescribeVideo() {
    engine::reflect::Enum<VideoType>("VideoType", {{"empty", VideoType::empty},
                                                   {"idle", VideoType::idle},
                                                   {"ready", VideoType::ready},
                                                   {"play", VideoType::play},
                                                   {"pause", VideoType::pause},
                                                   {"finish", VideoType::finish}});
    // Scripts may write the three flags and the onReset, onStart and onEnd fields. The player, the
    // item's identity and type and the prot timers are registered read-only, so from a script they
    // change only through methods such as Reset and Clear or through native code.
    Class<VideoData>("VideoData")
        .Base<engine::Object>()
        .Constant("PROTIME", VideoData::PROTIME)
        .Constant("RESETTIME", VideoData::RESETTIME)
        .ReadOnlyField("itemID", &VideoData::itemID)
        .ReadOnlyField("itemPlayer", &VideoData::itemPlayer)
        .ReadOnlyField("videoSn", &VideoData::videoSn)
        .ReadOnlyField("videoLength", &VideoData::videoLength)
        .ReadOnlyField("itemType", &VideoData::itemType)
        .Field("isCustom", &VideoData::isCustom)
        .Field("isEdge", &VideoData::isEdge)
        .Field("isFirst", &VideoData::isFirst)
        .Field("onReset", &VideoData::onReset)
        .Field("onStart", &VideoData::onStart)
        .Field("onEnd", &VideoData::onEnd)
        .ReadOnlyField("prevFrameTime", &VideoData::prevFrameTime)
        .ReadOnlyField("protStartTimer", &VideoData::protStartTimer)
        .ReadOnlyField("protVideoTimer", &VideoData::protVideoTimer)
        .ReadOnlyField("protResetIndex", &VideoData::protResetIndex)
        .ReadOnlyField("protWaitTimer", &VideoData::protWaitTimer)
        .Method("Reset", &VideoData::Reset)
        .Method("Clear", &VideoData::Clear);
    using Video = VideoManager;
    // Init is bound as a method here, not as a static as it is for the audio and voice managers,
    // so a script calls it on an existing instance.
    Class<Video>("VideoManager")
        .Base<engine::Behaviour>()
        .StaticProperty("instance", [] { return Video::instance.get(); })
        .Method("Init", &Video::Init)
        .Method("DOStop", &Video::DOStop)
        .Method("DoStopAll", &Video::DoStopAll)
        .Method("Clear", &Video::Clear)
        .Method("ClearAll", &Video::ClearAll)
        .Method("SetVolumeFactor", &Video::SetVolumeFactor)
        .Method("SetTimeSpeed", &Video::SetTimeSpeed)
        .Method("GetOffsetX", &Video::GetOffsetX)
        .Method("GetOffsetY", &Video::GetOffsetY)
        .Method("SetVideoOffsetSize", &Video::SetVideoOffsetSize)
        .Method("IsPlaying", &Video::IsPlaying)
        .Method("GetVideoLen", &Video::GetVideoLen)
        .Method("DoInit", &Video::DoInit)
        .Method("DoInitList", &Video::DoInitList)
        .Method("DOPlay", &Video::DOPlay)
        .Method("DOPLayByCustom", &Video::DOPLayByCustom)
        .Method("SetPauseOrPlay", &Video::SetPauseOrPlay)
        .Method("GetDataByID", &Video::GetDataByID)
        .Method("GetDataByPlayer", &Video::GetDataByPlayer)
        .Method("GetEmptyVideo", &Video::GetEmptyVideo);
}

// The three areas are registered in a fixed order, and within each the enum comes before the
// classes, as SoundType does before AudioInfo, which has a field of that type. A new media type
// belongs in one of these functions or in another one called from here.
void Describe() {
    DescribeAudio();
    DescribeVoice();
    DescribeVideo();
}

}  // namespace

// Describe is passed as a pointer and not called, so building the record registers nothing by
// itself.
engine::reflect::Module MediaModule() {
    return {.name = "client/media", .describe = &Describe};
}

}  // namespace client
