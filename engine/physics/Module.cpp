#include "engine/physics/Module.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/Class.h"

namespace engine {

reflect::Module PhysicsModule() {
    return {.name = "physics", .describe = [] {
                reflect::Class<PolygonCollider2D, reflect::Use::Both>("PolygonCollider2D")
                    .Base<Component>()
                    .Field("points", &PolygonCollider2D::points)
                    .Field("offset", &PolygonCollider2D::offset)
                    .Method("OverlapPoint", &PolygonCollider2D::OverlapPoint);
            }};
}

}  // namespace engine
