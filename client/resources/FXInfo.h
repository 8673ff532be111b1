#pragma once

#include "engine/math/Vector3.h"

namespace client {

// Where and how the fight timeline's hit clip places an effect.
struct FXInfo {
    int sn = 0;  // effect id
    float scale = 1;
    engine::Vector3 offset;
    engine::Vector3 rotation;
    bool isScaleByVolume = false;
    int sorting = 0;
};

}  // namespace client
