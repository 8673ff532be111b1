/*
 * Exposes touches, keys and the polled input state to scripts by registering names against native
 * types and functions. Nothing is registered when the module is asked for: the caller gets a name
 * and a function pointer, and the descriptions are made once that pointer is called. That one
 * entry point runs the touch types, the input class and the key codes in turn. No state is kept
 * here.
 */
#include "engine/input/Module.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/reflect/Class.h"

namespace engine {

namespace {

using reflect::Class;

void DescribeTouch() {
    // The names are spelled out by hand, so a new enumerator stays unknown to scripts until it is
    // added here as well.
    reflect::Enum<TouchPhase>("TouchPhase", {{"Began", TouchPhase::Began},
                                             {"Moved", TouchPhase::Moved},
                                             {"Stationary", TouchPhase::Stationary},
                                             {"Ended", TouchPhase::Ended},
                                             {"Canceled", TouchPhase::Canceled}});
    reflect::Enum<DeviceOrientation>("DeviceOrientation",
                                     {{"Unknown", DeviceOrientation::Unknown},
                                      {"Portrait", DeviceOrientation::Portrait},
                                      {"PortraitUpsideDown", DeviceOrientation::PortraitUpsideDown},
                                      {"LandscapeLeft", DeviceOrientation::LandscapeLeft},
                                      {"LandscapeRight", DeviceOrientation::LandscapeRight},
                                      {"FaceUp", DeviceOrientation::FaceUp},
                                      {"FaceDown", DeviceOrientation::FaceDown}});
    // The strings are the names scripts use; renaming a C++ member needs only the pointer changed,
    // while changing a string breaks scripts that read it.
    Class<Touch>("Touch")
        .Field("fingerId", &Touch::fingerId)
        .Field("phase", &Touch::phase)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("deltaTime", &Touch::deltaTime)
        .Field("tapCount", &Touch::tapCount);
}

// KeyCode from the engine's own name table, so no key is left out.
void DescribeKeyCode() {
    reflect::EnumValues<KeyCode> values;
    // The table pairs code with name and the registration wants name first, so each pair is
    // swapped: (27, "Escape") becomes ("Escape", 27). The name is copied into an owned string
    // because a string_view need not end in a null.
    for (const auto& [code, name] : KeyCodeNames()) values.emplace_back(std::string(name), code);
    reflect::Enum<KeyCode>("KeyCode", std::move(values));
}

void Describe() {
    DescribeTouch();
    // Only class-wide members are listed. A StaticProperty is read without a call, as
    // Input.touchCount, and gets no setter here; a Static is called, as Input.GetTouch(...).
    Class<reflect::Statics<Input>>("Input")
        .StaticProperty("touchCount", &Input::touchCount)
        .Static("GetTouch", &Input::GetTouch)
        .StaticProperty("touches", &Input::touches)
        .StaticProperty("mousePosition", &Input::mousePosition)
        .StaticProperty("mouseScrollDelta", &Input::mouseScrollDelta)
        .StaticProperty("inputString", &Input::inputString)
        .StaticProperty("acceleration", &Input::acceleration)
        .StaticProperty("deviceOrientation", &Input::deviceOrientation)
        .StaticProperty("anyKey", &Input::anyKey)
        .StaticProperty("anyKeyDown", &Input::anyKeyDown)
        .Static("GetKey", &Input::GetKey)
        .Static("GetKeyDown", &Input::GetKeyDown)
        .Static("GetKeyUp", &Input::GetKeyUp)
        .Static("GetMouseButton", &Input::GetMouseButton)
        .Static("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .Static("GetMouseButtonUp", &Input::GetMouseButtonUp);
    DescribeKeyCode();
}

}  // namespace

reflect::Module InputModule() {
    return {.name = "input", .describe = &Describe};
}

}  // namespace engine
