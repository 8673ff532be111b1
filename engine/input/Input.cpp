/*
 * Collects input events from the host and turns them into a snapshot that stays steady for a
 * frame. The Queue functions write pending values into one locked State; BeginFrame moves them
 * into the frame fields, which the getters then read. A hook registered with Player resets the
 * state and opens each frame, so an event queued after BeginFrame shows up in the next one.
 * Touches can also drive the mouse, and that link is made while queueing, not while reading.
 */
#include "engine/input/Input.h"

#include <optional>
#include <utility>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/input/ButtonTracker.h"
#include "engine/input/TouchTracker.h"

namespace engine {

namespace {

constexpr Vector3 kFaceUp{0, 0, -1};

// Every Player starts from a clean input and takes the snapshot as its input
// phase opens. Linked in with the first use of Input, so no host wires it.
const Subscription kPlayerInputPhase = Player::AddInputPhaseHook({
    [] { Input::Reset(); },
    [] { Input::BeginFrame(Time::unscaledDeltaTime()); },
});

}  // namespace

// One lock for queue and snapshot: the queue is filled from any thread,
// and the snapshot is small.
struct Input::State {
    bool touchSupported = true;
    bool multiTouchEnabled = true;
    bool simulateMouseWithTouches = true;

    // The three trackers hold both their queue and their frame state, so they have no separate
    // queued fields below.
    TouchTracker touches;
    ButtonTracker mouseButtons;
    ButtonTracker keys;
    // Because -1 stands for no finger, it cannot serve as a real finger id.
    int mouseFinger = -1;  // the finger driving the mouse, or -1

    // Queued, read at the next frame.
    std::optional<Vector2> queuedMousePosition;
    // Scroll and text need no optional: they add up during a frame, and their empty value already
    // means that nothing came.
    Vector2 queuedScroll;
    std::string queuedText;
    std::optional<Vector3> queuedAcceleration;
    std::optional<DeviceOrientation> queuedOrientation;

    // This frame.
    Vector3 mousePosition;
    // Valid for one frame only, like inputString; position, acceleration and orientation keep
    // their last value until a new one is queued.
    Vector2 scrollDelta;
    std::string inputString;
    Vector3 acceleration = kFaceUp;
    DeviceOrientation orientation = DeviceOrientation::Unknown;

    // Has to cover each field of State, since the static instance outlives a Player and a
    // forgotten field would carry over into the next one.
    void Reset() {
        touchSupported = multiTouchEnabled = simulateMouseWithTouches = true;
        touches.Clear();
        mouseButtons.Clear();
        keys.Clear();
        mouseFinger = -1;
        queuedMousePosition.reset();
        queuedScroll = {};
        queuedText.clear();
        queuedAcceleration.reset();
        queuedOrientation.reset();
        mousePosition = {};
        scrollDelta = {};
        inputString.clear();
        acceleration = kFaceUp;
        orientation = DeviceOrientation::Unknown;
    }
};

// A function-local static is built on first use, so input can be queued even while other globals
// are still being initialised.
LockedState<Input::State>& Input::state() {
    static LockedState<State> instance;
    return instance;
}

// Runs under a single lock, so an event from another thread lands wholly in this frame or wholly
// in the next. The multi-touch flag is read here, not when the touch is queued.
void Input::BeginFrame(float deltaTime) {
    state().With([deltaTime](State& s) {
        s.touches.BeginFrame(deltaTime, s.multiTouchEnabled);
        s.mouseButtons.BeginFrame();
        s.keys.BeginFrame();
        // The exchange empties the queue slot, so a frame without mouse events leaves the position
        // where it was. With several moves in one frame only the last is seen.
        if (s.queuedMousePosition)
            s.mousePosition = Vector3(*std::exchange(s.queuedMousePosition, {}));
        // Taken without a test, so a quiet frame reads zero: deltas of 1 and 2 queued before one
        // frame give 3, and the next frame gives 0.
        s.scrollDelta = std::exchange(s.queuedScroll, {});
        s.inputString = std::exchange(s.queuedText, {});
        if (s.queuedAcceleration) s.acceleration = *std::exchange(s.queuedAcceleration, {});
        if (s.queuedOrientation) s.orientation = *std::exchange(s.queuedOrientation, {});
    });
}

void Input::Reset() {
    state().With([](State& s) { s.Reset(); });
}

int Input::touchCount() {
    return state().With([](State& s) { return static_cast<int>(s.touches.touches().size()); });
}

Touch Input::GetTouch(int index) {
    // The range check and the read share one lock, so the list cannot change between them.
    return state().With([index](State& s) {
        const auto& all = s.touches.touches();
        if (index < 0 || index >= static_cast<int>(all.size())) return Touch{};
        return all[static_cast<std::size_t>(index)];
    });
}

std::vector<Touch> Input::touches() {
    // The list is copied under the lock, so the caller can keep it while later frames change the
    // tracker.
    return state().With([](State& s) { return s.touches.touches(); });
}

Vector3 Input::mousePosition() {
    return state().With([](State& s) { return s.mousePosition; });
}

Vector2 Input::mouseScrollDelta() {
    return state().With([](State& s) { return s.scrollDelta; });
}

bool Input::GetMouseButton(int button) {
    return state().With([button](State& s) { return s.mouseButtons.held(button); });
}

bool Input::GetMouseButtonDown(int button) {
    return state().With([button](State& s) { return s.mouseButtons.wentDown(button); });
}

bool Input::GetMouseButtonUp(int button) {
    return state().With([button](State& s) { return s.mouseButtons.wentUp(button); });
}

bool Input::GetKey(KeyCode key) {
    return state().With([key](State& s) { return s.keys.held(static_cast<int>(key)); });
}

bool Input::GetKeyDown(KeyCode key) {
    return state().With([key](State& s) { return s.keys.wentDown(static_cast<int>(key)); });
}

bool Input::GetKeyUp(KeyCode key) {
    return state().With([key](State& s) { return s.keys.wentUp(static_cast<int>(key)); });
}

bool Input::anyKey() {
    return state().With([](State& s) { return s.keys.anyHeld() || s.mouseButtons.anyHeld(); });
}

bool Input::anyKeyDown() {
    return state().With(
        [](State& s) { return s.keys.anyWentDown() || s.mouseButtons.anyWentDown(); });
}

std::string Input::inputString() {
    return state().With([](State& s) { return s.inputString; });
}

Vector3 Input::acceleration() {
    return state().With([](State& s) { return s.acceleration; });
}

DeviceOrientation Input::deviceOrientation() {
    return state().With([](State& s) { return s.orientation; });
}

bool Input::touchSupported() {
    return state().With([](State& s) { return s.touchSupported; });
}

void Input::SetTouchSupported(bool supported) {
    state().With([supported](State& s) { s.touchSupported = supported; });
}

bool Input::multiTouchEnabled() {
    return state().With([](State& s) { return s.multiTouchEnabled; });
}

void Input::SetMultiTouchEnabled(bool enabled) {
    state().With([enabled](State& s) { s.multiTouchEnabled = enabled; });
}

bool Input::simulateMouseWithTouches() {
    return state().With([](State& s) { return s.simulateMouseWithTouches; });
}

void Input::SetSimulateMouseWithTouches(bool simulate) {
    state().With([simulate](State& s) { s.simulateMouseWithTouches = simulate; });
}

void Input::QueueTouchBegin(int fingerId, Vector2 position) {
    state().With([&](State& s) {
        s.touches.QueueBegin(fingerId, position);
        // The flag matters only when a touch begins. If it is switched off during a touch, the
        // finger still moves the mouse and its end still releases button 0. A second finger never
        // takes over: with 3 held, 5 is ignored for the mouse, and after 3 lifts only a new touch
        // can claim it.
        if (!s.simulateMouseWithTouches || s.mouseFinger != -1) return;
        s.mouseFinger = fingerId;
        s.queuedMousePosition = position;
        s.mouseButtons.Queue(0, true);
    });
}

void Input::QueueTouchMove(int fingerId, Vector2 position) {
    state().With([&](State& s) {
        s.touches.QueueMove(fingerId, position);
        if (s.mouseFinger == fingerId) s.queuedMousePosition = position;
    });
}

void Input::QueueTouchEnd(int fingerId, Vector2 position) {
    state().With([&](State& s) {
        s.touches.QueueEnd(fingerId, position);
        // The finger is freed at once, before the frame reads anything, so another touch queued in
        // the same frame may already claim the mouse.
        if (s.mouseFinger != fingerId) return;
        s.mouseFinger = -1;
        s.queuedMousePosition = position;
        s.mouseButtons.Queue(0, false);
    });
}

// A cancel carries no position, so the mouse stays at its last one, but the release is still
// queued or button 0 would remain held.
void Input::QueueTouchCancel(int fingerId) {
    state().With([&](State& s) {
        s.touches.QueueCancel(fingerId);
        if (s.mouseFinger != fingerId) return;
        s.mouseFinger = -1;
        s.mouseButtons.Queue(0, false);
    });
}

void Input::QueueMouseMove(Vector2 position) {
    state().With([&](State& s) { s.queuedMousePosition = position; });
}

void Input::QueueMouseDown(int button) {
    state().With([button](State& s) { s.mouseButtons.Queue(button, true); });
}

void Input::QueueMouseUp(int button) {
    state().With([button](State& s) { s.mouseButtons.Queue(button, false); });
}

void Input::QueueMouseScroll(Vector2 delta) {
    // Added up rather than replaced, so that no step is lost between two frames.
    state().With([&](State& s) { s.queuedScroll += delta; });
}

void Input::QueueKeyDown(KeyCode key) {
    state().With([key](State& s) { s.keys.Queue(static_cast<int>(key), true); });
}

void Input::QueueKeyUp(KeyCode key) {
    state().With([key](State& s) { s.keys.Queue(static_cast<int>(key), false); });
}

void Input::QueueText(std::string_view text) {
    // The text is copied into the queue before the call returns, so the caller's buffer may go
    // away afterwards.
    state().With([text](State& s) { s.queuedText += text; });
}

void Input::QueueAcceleration(Vector3 acceleration) {
    state().With([&](State& s) { s.queuedAcceleration = acceleration; });
}

void Input::QueueDeviceOrientation(DeviceOrientation orientation) {
    state().With([orientation](State& s) { s.queuedOrientation = orientation; });
}

}  // namespace engine
