/*
 * Holds the input check and click sound shared by controls; PlayControlSound takes a module
 * reference, so callers pass the gate first.
 */
#include "client/ui/widgets/PressGate.h"

#include "client/media/AudioManager.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/UIMod.h"
#include "engine/ui/controls/Selectable.h"

namespace client {

bool PressGate(const engine::Selectable& control, UIMod* mod,
               const engine::PointerEventData* primaryOnly) {
    if (!control.IsInteractable() || !mod) return false;
    if (primaryOnly && !IsPrimary(*primaryOnly)) return false;
    return mod->InputValid();
}

void PlayControlSound(const std::string& soundSn, const UIMod& mod) {
    if (soundSn.empty() || !AudioManager::instance) return;
    // Without a resource handle the sound is requested under an empty module name.
    const std::string moduleName = mod.resUtility ? mod.resUtility->moduleName : "";
    AudioManager::instance->Play(soundSn, moduleName, -1, -1, false);
}

}  // namespace client
