#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

// Bytes as they were authored: scripts, data tables, configuration texts.
class TextAsset final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Text;

    TextAsset(std::string name, std::span<const std::uint8_t> bytes);
    std::string_view TypeName() const override { return "TextAsset"; }
    AssetKind kind() const override { return kKind; }

    std::span<const std::uint8_t> bytes() const;
    // The bytes read as UTF-8, unchanged (no BOM or line-ending handling).
    std::string_view text() const { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace engine
