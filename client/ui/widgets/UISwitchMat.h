#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class Material;
}  // namespace engine

namespace client {

// Swaps the material of every graphic on its object and below between two.
class UISwitchMat : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UISwitchMat"; }

    engine::Ref<engine::Material> fromMat;
    engine::Ref<engine::Material> toMat;
    std::vector<engine::Ref<engine::Graphic>> ignoreGraphics;

    void SwitchMaterial(bool isOn);

  protected:
    void OnCreate() override;

  private:
    std::vector<engine::Ref<engine::Graphic>> graphics;
};

}  // namespace client
