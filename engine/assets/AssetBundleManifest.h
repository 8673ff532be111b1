#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// The content's bundle names and what each depends on. Names are kept lower
// case (the runtime addresses bundles in lower case) and looked up the same
// way, whatever case the caller uses.
class AssetBundleManifest final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Manifest;

    explicit AssetBundleManifest(std::string name = "AssetBundleManifest");
    std::string_view TypeName() const override { return "AssetBundleManifest"; }
    AssetKind kind() const override { return kKind; }

    // Declares a bundle (or adds to its dependencies, once each). Dependencies
    // not declared themselves are declared with no dependencies of their own.
    void AddBundle(std::string_view bundle, const std::vector<std::string>& dependencies = {});

    // Bundles in declaration order.
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Depth first in declaration order: each direct dependency, followed at
    // once by all of its own dependencies, then the next direct dependency;
    // a bundle already listed is skipped, and the bundle itself never appears
    // (so cycles end). Empty for an unknown bundle.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

    std::vector<std::uint8_t> Serialize() const;
    static std::unique_ptr<AssetBundleManifest> FromPayload(std::string name,
                                                            std::span<const std::uint8_t> payload,
                                                            std::string& error);

  private:
    std::size_t Declare(std::string name);
    const std::vector<std::size_t>* DependenciesOf(std::string_view bundle) const;

    std::vector<std::string> names_;
    std::vector<std::vector<std::size_t>> dependencies_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine
