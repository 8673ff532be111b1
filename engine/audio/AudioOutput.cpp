/*
 * Turns the text of an audio option into an output. OpenAudioOutput first refuses what
 * IsAudioOutputChoice rejects, so the branches after it can rely on a well-formed choice; whatever
 * they do not return for ends at the null output.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/DeviceAudioOutput.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/platform/Console.h"

namespace engine {

bool IsAudioOutputChoice(const std::string& choice) {
    if (choice == "null" || choice == "device") return true;
    // The prefix alone is refused: a file name must follow.
    if (choice.starts_with("wav:")) return choice.size() > 4;
    if (choice.starts_with("device:")) return choice.size() > 7;
    return false;
}

std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& choice, bool paced,
                                             std::string& error) {
    if (!IsAudioOutputChoice(choice)) {
        error = "--audio takes null, wav:FILE or device[:NAME], got \"" + choice + "\"";
        return nullptr;
    }
    if (choice.starts_with("wav:")) return WavFileOutput::Create(choice.substr(4), error);
    if (choice.starts_with("device")) {
        // Plain device gives an empty name, device:USB gives USB.
        const std::string name = choice.size() > 7 ? choice.substr(7) : "";
        // Kept apart from error, since a device that fails to open is not a failure for the
        // caller.
        std::string reason;
        if (auto device = DeviceAudioOutput::Open(name, paced, reason)) return device;
        Console::Warning("audio: " + reason + "; the mix goes to the null output");
    }
    return std::make_unique<NullAudioOutput>();
}

}  // namespace engine
