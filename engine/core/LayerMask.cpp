/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks.
 */
#include "engine/core/LayerMask.h"

namespace engine {

namespace {
std::array<std::string, LayerMask::kCount> DefaultNames() {
    // Slots not set here, such as 3 and 6 to 31, stay empty.
    std::array<std::string, LayerMask::kCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
}  // namespace

std::array<std::string, LayerMask::kCount>& LayerMask::names() {
    static std::array<std::string, kCount> table = DefaultNames();
    return table;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots are empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names()[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[layer];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    names()[layer] = std::move(name);
    return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> list) {
    int mask = 0;
    for (auto n : list) {
        int layer = NameToLayer(n);
        // Shifting an unsigned 1 keeps layer 31 well defined. With the default names, "Water" and
        // "UI" give 16 | 32 = 48.
        if (layer >= 0) mask |= int(1u << layer);
    }
    return mask;
}

void LayerMask::Reset() {
    names() = DefaultNames();
}

}  // namespace engine
