#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/assets/ShaderSource.h"

namespace engine {

// Finds the GPU source of a shader by name: a loaded shader asset that
// carries passes, else a built-in ("UI/Default", "Sprites/Default",
// "Unlit/Texture", "Hidden/BlitCopy", "UI/VideoYUV420"). An unknown name logs one error (once
// per name) and resolves to "UI/Default", as does a name marked broken.
class ShaderLibrary {
  public:
    static constexpr std::string_view kDefault = "UI/Default";
    static constexpr std::string_view kBlitCopy = "Hidden/BlitCopy";
    // _MainTex, _UTex, _VTex: the planes of a 4:2:0 frame, drawn in colour.
    static constexpr std::string_view kVideoYuv420 = "UI/VideoYUV420";

    struct Resolved {
        std::string name;  // what was found: the asked name or the default
        const ShaderSource* source = nullptr;
    };

    ShaderLibrary();
    Resolved Resolve(std::string_view name);
    // A shader whose program failed: later draws take the default.
    void MarkBroken(std::string_view name) { broken_.emplace(name); }
    bool IsBroken(std::string_view name) const { return broken_.contains(std::string(name)); }

    static const ShaderSource* Builtin(std::string_view name);

  private:
    std::set<std::string, std::less<>> reportedUnknown_;
    std::set<std::string, std::less<>> broken_;
};

}  // namespace engine
