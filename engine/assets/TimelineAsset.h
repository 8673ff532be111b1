/*
 * An asset that owns one parsed JSON document, built by FromPayload and lent out read-only.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/JsonDocument.h"

namespace engine {

// A timeline's tracks and clips as authored; the timeline director reads
// the document.
class TimelineAsset final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Timeline;

    // Takes the document by value so that a caller can move it in.
    TimelineAsset(std::string name, JsonDocument document);
    std::string_view TypeName() const override { return "TimelineAsset"; }
    AssetKind kind() const override { return kKind; }

    // Parsing comes before construction, so bad JSON gives null and no half-built asset.
    static std::unique_ptr<TimelineAsset> FromPayload(std::string name,
                                                      std::span<const std::uint8_t> payload,
                                                      std::string& error);

    // The reference is valid only as long as the asset lives.
    const JsonDocument& document() const { return document_; }

  private:
    JsonDocument document_;
};

}  // namespace engine
