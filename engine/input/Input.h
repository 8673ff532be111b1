#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/LockedState.h"
#include "engine/input/DeviceOrientation.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Touches, mouse, keys and motion sensors. The host and tests queue events
// from any thread; BeginFrame, called once per frame by the frame loop,
// turns everything queued into the snapshot that the frame reads.
// Positions are screen pixels with the origin at the bottom left.
class Input {
  public:
    // Time since the previous frame: the touches' deltaTime and the window
    // for counting repeated taps.
    static void BeginFrame(float deltaTime = 1.0f / 60.0f);
    // Drops the queue and the snapshot; flags back to their defaults.
    static void Reset();

    // --- the frame's snapshot ---
    static int touchCount();
    // An index outside 0..touchCount-1 gives a Touch with fingerId -1.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();

    static Vector3 mousePosition();     // z is 0
    static Vector2 mouseScrollDelta();  // summed over the frame
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Keys and mouse buttons alike.
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed since the previous frame. Key presses add no text of their
    // own: the host queues the text it wants seen.
    static std::string inputString();

    // In units of gravity; (0, 0, -1) lying face up.
    static Vector3 acceleration();
    static DeviceOrientation deviceOrientation();

    // --- settings (defaults: all true) ---
    static bool touchSupported();
    static void SetTouchSupported(bool supported);
    // Off: a finger that comes down while another is held is ignored.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // On: the first finger down also moves the mouse and holds button 0, as a
    // phone reports it.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    // --- the queue ---
    static void QueueTouchBegin(int fingerId, Vector2 position);
    static void QueueTouchMove(int fingerId, Vector2 position);
    static void QueueTouchEnd(int fingerId, Vector2 position);
    static void QueueTouchCancel(int fingerId);
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseDown(int button);
    static void QueueMouseUp(int button);
    static void QueueMouseScroll(Vector2 delta);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueueText(std::string_view text);
    static void QueueAcceleration(Vector3 acceleration);
    static void QueueDeviceOrientation(DeviceOrientation orientation);

  private:
    struct State;
    static LockedState<State>& state();
};

}  // namespace engine
