#include "engine/audio/AudioOutput.h"

#include "engine/audio/DeviceAudioOutput.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/platform/Console.h"

namespace engine {

bool IsAudioOutputSpec(const std::string& spec) {
    if (spec == "null" || spec == "device") return true;
    if (spec.starts_with("wav:")) return spec.size() > 4;
    if (spec.starts_with("device:")) return spec.size() > 7;
    return false;
}

std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& spec, bool paced,
                                             std::string& error) {
    if (!IsAudioOutputSpec(spec)) {
        error = "--audio takes null, wav:FILE or device[:NAME], got \"" + spec + "\"";
        return nullptr;
    }
    if (spec.starts_with("wav:")) return WavFileOutput::Create(spec.substr(4), error);
    if (spec.starts_with("device")) {
        const std::string name = spec.size() > 7 ? spec.substr(7) : "";
        std::string reason;
        if (auto device = DeviceAudioOutput::Open(name, paced, reason)) return device;
        Console::Warning("audio: " + reason + "; the mix goes to the null output");
    }
    return std::make_unique<NullAudioOutput>();
}

}  // namespace engine
