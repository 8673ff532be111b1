#pragma once

#include <type_traits>

namespace engine {

// A bool for arrays: std::vector<bool> packs bits, so its elements have no
// address for the document and script layers to read and write through.
struct BoolCell {
    bool value = false;
    constexpr BoolCell() = default;
    constexpr BoolCell(bool v) : value(v) {}  // NOLINT: used as a bool
    constexpr operator bool() const { return value; }
};
static_assert(sizeof(BoolCell) == sizeof(bool) && std::is_standard_layout_v<BoolCell>);

}  // namespace engine
