/*
 * Shared base for the UI tests: it owns a player, sets the screen size, makes rectangle nodes and
 * compares vectors within a tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectNode.h"

namespace engine::test {

inline void ExpectNear(const Vector2& a, const Vector2& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A Player on a screen of the given size, with helpers to make UI objects.
class UiTestScene : public ::testing::Test {
  protected:
    // Constructed before the members of derived fixtures, so their initialisers can already create
    // scene objects.
    Player player;

    void UseScreen(int width, int height) {
        Screen::SetResolution(width, height);
        // Applied at once, so the new size counts before the next frame.
        Screen::ApplyPendingChanges();
    }

    static RectNode* MakeRect(const std::string& name, SceneObject* parent,
                              Vector2 size = {100, 100}) {
        SceneObject* o = SceneObject::CreateWithNode<RectNode>(name, parent);
        auto* r = o->nodeAs<RectNode>();
        // This equals the size only while the anchors coincide; stretched anchors turn it into a
        // margin.
        r->SetSizeDelta(size);
        return r;
    }
};

}  // namespace engine::test
