#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names, class-wide like the project settings
// they stand for.
class LayerMask {
  public:
    static constexpr int kCount = 32;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static bool SetLayerName(int layer, std::string name);
    // Bit mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static void Reset();

  private:
    static std::array<std::string, kCount>& names();
};

}  // namespace engine
