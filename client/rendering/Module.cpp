/*
 * Describes this folder's components to the reflection system under their type names. The work
 * sits in a callback, so building the module value registers nothing by itself.
 */
#include "client/rendering/Module.h"

#include "client/rendering/EdgeMask.h"
#include "client/rendering/PostProBloom.h"
#include "engine/reflect/Class.h"

namespace client {

engine::reflect::Module RenderingModule() {
    return {.name = "client/rendering", .describe = [] {
                using engine::reflect::Class;
                using engine::reflect::Use;
                // Member names are given as strings, separate from the C++ identifiers. EdgeMask's
                // uiRoot is not listed, so it is not reachable by name here.
                Class<EdgeMask, Use::Both>("EdgeMask")
                    .Base<engine::Behaviour>()
                    .Field("leftTrans", &EdgeMask::leftTrans)
                    .Field("rightTrans", &EdgeMask::rightTrans)
                    .Field("upTrans", &EdgeMask::upTrans)
                    .Field("downTrans", &EdgeMask::downTrans)
                    .Method("SetEdgeWidth", &EdgeMask::SetEdgeWidth)
                    .Method("SetEdgeHeight", &EdgeMask::SetEdgeHeight);
                Class<PostProBloom, Use::Both>("PostProBloom").Base<engine::Behaviour>();
            }};
}

}  // namespace client
