#pragma once

namespace client {

// Activation listeners of UI elements. Still empty.
class GameObjectActiveEvent {
  public:
    // Forgets the class-wide state, which would otherwise outlive the start scene.
    static void Clear();
};

}  // namespace client
