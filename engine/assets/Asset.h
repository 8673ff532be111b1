#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/core/Object.h"

namespace engine {

class Asset;

// Whoever holds an asset's storage: an open bundle, or the registry of
// assets whose bundle was closed without destroying them. Bundles also hold
// objects of other layers (the renderer's Material) that are not Assets; those
// cannot release themselves and simply live until their owner lets them go.
class AssetOwner {
  public:
    virtual void ReleaseAsset(Object& asset) = 0;

  protected:
    ~AssetOwner() = default;
};

// Base of the objects taken from bundles. Object::Destroy on an asset asks its
// owner to free it; an asset made by code (no owner) belongs to its maker.
class Asset : public Object {
  public:
    using Object::Object;
    virtual AssetKind kind() const = 0;

    AssetOwner* owner() const { return owner_; }
    void SetOwner(AssetOwner* owner) { owner_ = owner; }

  protected:
    void ReleaseObject() override {
        if (owner_) owner_->ReleaseAsset(*this);
    }

  private:
    AssetOwner* owner_ = nullptr;
};

}  // namespace engine
