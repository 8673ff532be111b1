// The frame clock, the application and the input as class-wide tables.

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/lua/Bind.h"
#include "engine/lua/bindings/EngineClasses.h"
#include "engine/platform/Application.h"

namespace engine::lua {

namespace {

// Class-wide only: a tag type for the table that carries the statics.
template <class T>
struct Statics {};

// Statics<Time> gives the table a C++ type of its own, so Time itself is never exposed as an
// object.
void BindTime(LuaState& vm) {
    // Getters are bound instead of values, so each read of Time.deltaTime asks the clock again.
    // Only fixedDeltaTime, timeScale and targetFrameRate come with a setter.
    Bind<Statics<Time>>(vm, "Time")
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("fixedTime", &Time::fixedTime)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("frameCount", &Time::frameCount)
        .StaticProperty("targetFrameRate", &Time::targetFrameRate, &Time::SetTargetFrameRate);
}

void BindApplication(LuaState& vm) {
    // The exit code is optional: Application.Quit() passes 0 and Application.Quit(3) passes 3. Of
    // the properties, runInBackground alone has a setter.
    Bind<Statics<Application>>(vm, "Application")
        .Static("Quit", [](std::optional<int> code) { Application::Quit(code.value_or(0)); })
        .StaticProperty("isFocused", &Application::isFocused)
        .StaticProperty("isPaused", &Application::isPaused)
        .StaticProperty("runInBackground", &Application::runInBackground,
                        &Application::SetRunInBackground)
        .StaticProperty("platform", &Application::platform)
        .StaticProperty("isMobilePlatform", &Application::isMobilePlatform)
        .StaticProperty("version", &Application::version)
        .StaticProperty("persistentDataPath", &Application::persistentDataPath)
        .StaticProperty("streamingAssetsPath", &Application::streamingAssetsPath)
        .StaticProperty("dataPath", &Application::dataPath);
}

// Binds both enums before the Touch class, whose phase field holds a TouchPhase.
void BindTouch(LuaState& vm) {
    // Each pair ties a script name to its enumerator; a new enumerator stays unknown to scripts by
    // name until it is listed here.
    BindEnum<TouchPhase>(vm, "TouchPhase",
                         {{"Began", TouchPhase::Began},
                          {"Moved", TouchPhase::Moved},
                          {"Stationary", TouchPhase::Stationary},
                          {"Ended", TouchPhase::Ended},
                          {"Canceled", TouchPhase::Canceled}});
    // Needed for reading Input.deviceOrientation, which is bound in BindInput.
    BindEnum<DeviceOrientation>(vm, "DeviceOrientation",
                                {{"Unknown", DeviceOrientation::Unknown},
                                 {"Portrait", DeviceOrientation::Portrait},
                                 {"PortraitUpsideDown", DeviceOrientation::PortraitUpsideDown},
                                 {"LandscapeLeft", DeviceOrientation::LandscapeLeft},
                                 {"LandscapeRight", DeviceOrientation::LandscapeRight},
                                 {"FaceUp", DeviceOrientation::FaceUp},
                                 {"FaceDown", DeviceOrientation::FaceDown}});
    // No constructor is registered, so scripts get touches from Input.GetTouch and Input.touches
    // rather than making their own.
    Bind<Touch>(vm, "Touch")
        .Field("fingerId", &Touch::fingerId)
        .Field("phase", &Touch::phase)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("deltaTime", &Touch::deltaTime)
        .Field("tapCount", &Touch::tapCount);
}

// KeyCode from the engine's own name table, so no key is left out.
void BindKeyCode(LuaState& vm) {
    // Uses the Lua C API directly, because the result is a plain table of integers and not a bound
    // class.
    lua_State* L = vm.state();
    const auto names = KeyCodeNames();
    // Presizes the hash part with one slot per name and no array part, which spares Lua from
    // growing the table during the loop.
    lua_createtable(L, 0, static_cast<int>(names.size()));
    for (const auto& [code, name] : names) {
        // The enumerator is stored as its integer value, so in a script a key code is an ordinary
        // number.
        lua_pushinteger(L, static_cast<lua_Integer>(code));
        // The table sits at -2 because the integer was just pushed above it; lua_setfield pops the
        // integer, leaving the table on top for the next round. The name is copied into a
        // std::string to get the terminated text the call needs. If a name occurred twice, the
        // later code would replace the earlier one.
        lua_setfield(L, -2, std::string(name).c_str());
    }
    // Pops the table while storing it, so the stack ends at the height it had on entry.
    lua_setglobal(L, "KeyCode");
}

// Sets up everything scripts need to read input: the touch types, the Input table and the key
// codes.
void BindInput(LuaState& vm) {
    BindTouch(vm);
    // State is read like a field, as in Input.touchCount, while the Get functions are called. No
    // property here has a setter, so scripts can observe the input but not assign it.
    Bind<Statics<Input>>(vm, "Input")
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
    // Separate from the chain above, since KeyCode becomes a global table of its own.
    BindKeyCode(vm);
}

}  // namespace

// Called by BindEngineClasses after the scene classes. A new platform table needs its own binder
// and a call here.
void BindPlatformClasses(LuaState& vm) {
    BindTime(vm);
    BindApplication(vm);
    BindInput(vm);
}

}  // namespace engine::lua
