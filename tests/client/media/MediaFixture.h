#pragma once

#include <string>
#include <vector>

#include "app/Modules.h"
#include "client/media/AudioManager.h"
#include "engine/core/Time.h"
#include "tests/client/resources/ResourceFixture.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace client::testing {

// Resource mode 0 over a source tree made here, holding sine clips and the
// "Audio" table, with a ResourceManager and the AudioManager of ten channels.
class MediaFixture : public ResourceFixture {
  protected:
    MediaFixture() {
        app::InstallHostModules();
        AppConst::resourceMode = 0;
        AppConst::audioClipLimit = 10;
        engine::Directories::SetApplicationDataDir(root);
    }

    // A clip file under Sound/ and its row of the object map.
    void Clip(const std::string& key, double seconds) {
        const auto bytes = engine::testing::FloatWav(48000, 1, std::int64_t(seconds * 48000),
                                                     engine::testing::Sine(440, 48000, 0.5f));
        dir.Write("src/Sound/" + key + ".wav", std::string(bytes.begin(), bytes.end()));
        objectMap += key + "\tAssets/Sound/" + key + ".wav\tsound\n";
    }
    // Writes the object map and the table, then starts both managers.
    void Start(const std::string& audioTable) {
        dir.Write("src/Data/Audio.txt", audioTable);
        objectMap += "Audio\tAssets/Data/Audio.txt\tdata_audio\n";
        dir.Write("src/Data/Data/resmap_obj.txt", objectMap);
        manager->OnInit();
        AudioManager::Init();
        audio = AudioManager::instance.get();
        audio->StartTask(audio->OnInit());
    }
    void Frames(int count, double frameTime) {
        player.SetSimulatedFrameTime(frameTime);
        player.RunFrames(count);
    }
    engine::AudioSource& Channel(int idx) const { return *audio->GetAudioSourceInfo(idx)->source; }
    std::string ClipOn(int idx) const {
        const auto* clip = Channel(idx).clip();
        return clip ? std::string(clip->name()) : "";
    }

    std::string root = dir.str() + "/src";
    std::string objectMap = "key\tpath\tbundle\n";
    AudioManager* audio = nullptr;
};

}  // namespace client::testing
