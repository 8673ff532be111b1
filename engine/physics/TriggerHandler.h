#pragma once

namespace engine {

class Collider;

// A behaviour that hears its object's trigger contacts: once when a pair
// with at least one trigger starts to overlap, once when it stops.
class TriggerHandler {
  public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;
};

}  // namespace engine
