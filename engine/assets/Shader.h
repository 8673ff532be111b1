#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/MaterialProperties.h"

namespace engine {

// A shader as the headless renderer knows it: a name that materials refer to,
// a render queue and default parameter values. Payload: {"name": "UI/Default",
// "renderQueue": 3000, "properties": {...}}; the object is named after
// "name" when given, else after its entry.
class Shader final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Shader;

    explicit Shader(std::string name);
    std::string_view TypeName() const override { return "Shader"; }
    AssetKind kind() const override { return kKind; }

    static std::unique_ptr<Shader> FromPayload(std::string entryName,
                                               std::span<const std::uint8_t> payload,
                                               std::string& error);

    int renderQueue() const { return renderQueue_; }
    const MaterialProperties& defaults() const { return defaults_; }

  private:
    int renderQueue_ = 2000;
    MaterialProperties defaults_;
};

}  // namespace engine
