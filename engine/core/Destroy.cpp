/*
 * Decides when an object goes: Destroy queues scene objects and components with the current
 * player, while DestroyImmediate removes them now or refuses. Both end in the scene object's own
 * removal methods, and other objects go through ReleaseObject. Nodes are refused, since a scene
 * object goes together with its node.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"

namespace engine {

void Object::Destroy(Object* object) {
    if (!object) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        if (so->destroyRequested_) return;
        so->MarkDestroyRequested();
        // An object with neither scene nor parent goes at once, even with a player running.
        if (Player* p = Player::Current(); p && (so->scene() || so->parent())) {
            p->ScheduleDestroy(so);
        } else {
            so->DestroyNow();
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Node*>(c)) {
            Console::Error("A node cannot be destroyed on its own; destroy its object");
            return;
        }
        if (c->destroyRequested_) return;
        // Set before queueing, so a second Destroy returns early and the component is queued once.
        c->destroyRequested_ = true;
        if (Player* p = Player::Current()) {
            p->ScheduleDestroy(c);
        } else if (c->sceneObject()) {
            c->sceneObject()->DestroyComponentNow(c);
        }
        return;
    }
    object->ReleaseObject();
}

bool Object::DestroyImmediate(Object* object) {
    if (!object) return true;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        // The whole subtree must be idle here, while a component below needs only its owner's
        // busy_ count at zero. Otherwise a callback could return into a deleted object.
        if (so->busyInTree()) {
            Console::Warning("\"" + so->name() +
                             "\" is running a callback; it cannot be destroyed at once");
            return false;
        }
        so->MarkDestroyRequested();
        so->DestroyNow();
        return true;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Node*>(c)) {
            Console::Error("A node cannot be destroyed on its own; destroy its object");
            return false;
        }
        SceneObject* owner = c->sceneObject();
        if (owner && owner->busy_ > 0) {
            Console::Warning(std::string(c->TypeName()) + " on \"" + owner->name() +
                             "\" is running a callback; it cannot be destroyed at once");
            return false;
        }
        if (owner) return owner->DestroyComponentNow(c);
        return true;
    }
    object->ReleaseObject();
    return true;
}

}  // namespace engine
