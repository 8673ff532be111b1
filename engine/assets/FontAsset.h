#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A TrueType or OpenType font file. The text layout makes the face it
// measures with from the bytes (TrueTypeFont::FromBytes). Scripts know the
// class as "Font"; the C++ name keeps clear of the layout's Font interface.
class FontAsset final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Font;

    FontAsset(std::string name, std::vector<std::uint8_t> bytes);
    std::string_view TypeName() const override { return "Font"; }
    AssetKind kind() const override { return kKind; }

    // Only the file signature is checked here; the text layout reads the rest.
    static std::unique_ptr<FontAsset> FromPayload(std::string name,
                                                  std::span<const std::uint8_t> payload,
                                                  std::string& error);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
