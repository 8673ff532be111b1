#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class TrueTypeFont;

// A TrueType or OpenType font file. The face the text layout measures with is
// made from the bytes on first use. Scripts know the class as "Font"; the
// C++ name keeps clear of the layout's Font interface.
class FontAsset final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Font;

    FontAsset(std::string name, std::vector<std::uint8_t> bytes);
    ~FontAsset() override;
    std::string_view TypeName() const override { return "Font"; }
    AssetKind kind() const override { return kKind; }

    // Only the file signature is checked here; the face is built lazily.
    static std::unique_ptr<FontAsset> FromPayload(std::string name,
                                                  std::span<const std::uint8_t> payload,
                                                  std::string& error);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Null when the font reader cannot use the bytes.
    const TrueTypeFont* face() const;

  private:
    std::vector<std::uint8_t> bytes_;
    mutable std::unique_ptr<TrueTypeFont> face_;
    mutable bool faceTried_ = false;
};

}  // namespace engine
