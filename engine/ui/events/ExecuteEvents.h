#pragma once

#include <exception>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Delivery of one event to handler components:
//   Execute(target, &IDragHandler::OnDrag, data)
// calls every live handler on target, in component order;
// ExecuteHierarchy does the same on the nearest object upwards that has one.
// Handlers may forward an event by calling these themselves.
struct ExecuteEvents {
    // Active in the hierarchy, not being removed, and enabled if a behaviour.
    static bool IsLive(const Component& component);

    template <class H>
    static std::vector<H*> Handlers(const SceneObject* target) {
        std::vector<H*> out;
        if (!target || !target->activeInHierarchy()) return out;
        for (const auto& c : target->components()) {
            auto* h = dynamic_cast<H*>(c.get());
            if (h && IsLive(*c)) out.push_back(h);
        }
        return out;
    }

    template <class H>
    static bool CanHandle(const SceneObject* target) {
        return !Handlers<H>(target).empty();
    }

    // The nearest object from start upwards with a live H, or null.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->parent()) {
            if (CanHandle<H>(o)) return o;
        }
        return nullptr;
    }

    // True when at least one handler was called.
    template <class H, class D>
    static bool Execute(SceneObject* target, void (H::*method)(D&), D& data) {
        const auto handlers = Handlers<H>(target);
        if (handlers.empty()) return false;
        std::vector<Ref<Component>> alive;
        for (H* h : handlers) alive.emplace_back(dynamic_cast<Component*>(h));
        SceneObject::BusyScope busy(target);
        for (size_t i = 0; i < handlers.size(); ++i) {
            // An earlier handler may have removed or disabled a later one.
            if (!alive[i] || !IsLive(*alive[i])) continue;
            try {
                (handlers[i]->*method)(data);
            } catch (const std::exception& e) {
                Report(*alive[i], e.what());
            }
        }
        return true;
    }

    // The object that handled it, or null.
    template <class H, class D>
    static SceneObject* ExecuteHierarchy(SceneObject* start, void (H::*method)(D&), D& data) {
        SceneObject* target = GetEventHandler<H>(start);
        if (target) Execute(target, method, data);
        return target;
    }

  private:
    static void Report(const Component& handler, std::string_view what);
};

}  // namespace engine
