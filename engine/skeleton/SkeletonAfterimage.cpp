/*
 * Leaves fading snapshots of a skeleton's mesh behind it. Each update fades the stored copies,
 * drops the spent ones and may take a new one; rendering draws what is stored without looking at
 * the skeleton again. One index list, refreshed at each spawn, serves all the copies.
 */
#include "engine/skeleton/SkeletonAfterimage.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

void SkeletonAfterimage::OnUpdate() {
    const float dt = Time::deltaTime();
    // Fading runs before the checks below, so copies already out still fade after on is cleared.
    // With the defaults a copy starts at 160 and loses 600 a second, so it lasts about 0.27 s; at
    // 0.1 s apart, about three show at once.
    for (Copy& c : copies_) c.alpha -= fadeSpeed * dt;
    std::erase_if(copies_, [](const Copy& c) { return c.alpha <= 0; });
    const auto* skeleton = sceneObject()->GetComponent<SkeletonAnimation>();
    if (!on || !skeleton || !skeleton->valid()) {
        sinceSpawn_ = 0;
        return;
    }
    sinceSpawn_ += dt;
    // The first copy comes at once; then one per interval.
    if (!copies_.empty() && sinceSpawn_ < std::max(spawnInterval, 1e-3f)) return;
    sinceSpawn_ = 0;
    Spawn(*skeleton);
}

void SkeletonAfterimage::Spawn(const SkeletonAnimation& skeleton) {
    if (maxCount <= 0) return;
    const Mesh* mesh = skeleton.mesh();
    const Matrix4x4 m = node()->localToWorldMatrix();
    Copy copy;
    copy.alpha = float(color.a);
    for (const Vector3& v : mesh->vertices()) {
        // zOffset is added in local space, before the matrix, so it turns and scales with the
        // object.
        const Vector3 p = m.MultiplyPoint3x4({v.x, v.y, v.z + zOffset});
        copy.vertices.push_back({p.x, p.y, p.z, color, 0, 0});
    }
    indices_.assign(mesh->triangles().begin(), mesh->triangles().end());
    copies_.push_back(std::move(copy));
    while (int(copies_.size()) > maxCount) copies_.pop_front();
}

Aabb SkeletonAfterimage::bounds() const {
    Aabb box;
    for (const Copy& c : copies_) {
        for (const RenderVertex& v : c.vertices) box.Add(Vector3(v.x, v.y, v.z));
    }
    return box;
}

void SkeletonAfterimage::Render(const Camera& camera, Renderer& renderer) {
    std::vector<const Copy*> order;
    for (const Copy& c : copies_) order.push_back(&c);
    if (sortByDistanceOnly) {
        const Vector3 eye = camera.node()->position();
        const auto distance = [&](const Copy* c) {
            const RenderVertex& v = c->vertices.front();
            return (Vector3(v.x, v.y, v.z) - eye).sqrMagnitude();
        };
        // Squared distance gives the same order as distance without the root, and the stable sort
        // keeps the older copy first on a tie.
        std::stable_sort(order.begin(), order.end(), [&](const Copy* a, const Copy* b) {
            return distance(a) > distance(b);  // far ones first
        });
    }
    std::vector<RenderVertex> vertices;
    for (const Copy* c : order) {
        if (c->vertices.empty()) continue;
        // The alpha is written into a scratch list, so the stored vertices keep the colour they
        // were spawned with.
        vertices = c->vertices;
        const auto a = std::uint8_t(std::clamp(c->alpha, 0.0f, 255.0f));
        for (RenderVertex& v : vertices) v.color.a = a;
        Submit(camera, renderer, vertices, indices_);
    }
}

}  // namespace engine
