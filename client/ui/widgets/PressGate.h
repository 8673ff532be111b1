#pragma once

#include <string>

#include "engine/ui/events/PointerEventData.h"

namespace engine {
class Selectable;
}

namespace client {

class UIMod;

// The rule the pressable controls share: the control takes input, its
// module is set and takes input now (no forbidden second finger), and,
// where asked, the pointer is the primary button.
bool PressGate(const engine::Selectable& control, UIMod* mod,
               const engine::PointerEventData* primaryOnly = nullptr);

inline bool IsPrimary(const engine::PointerEventData& data) {
    return data.button == engine::PointerButton::Left;
}

// Plays a control's sound for the module of mod's resource handle; an empty
// sound key plays nothing.
void PlayControlSound(const std::string& soundSn, const UIMod& mod);

}  // namespace client
