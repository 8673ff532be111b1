// The frame clock, the application and the input as class-wide tables.

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/lua/Bind.h"
#include "engine/lua/bindings/EngineClasses.h"
#include "engine/platform/Application.h"

namespace engine::lua {

namespace {

// Class-wide only: a tag type for the table that carries the statics.
template <class T>
struct Statics {};

void BindTime(LuaState& vm) {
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

void BindInput(LuaState& vm) {
    Bind<Statics<Input>>(vm, "Input")
        .StaticProperty("touchCount", &Input::touchCount)
        .StaticProperty("mousePosition", &Input::mousePosition)
        .StaticProperty("anyKey", &Input::anyKey)
        .StaticProperty("anyKeyDown", &Input::anyKeyDown)
        .Static("GetKey", &Input::GetKey)
        .Static("GetKeyDown", &Input::GetKeyDown)
        .Static("GetKeyUp", &Input::GetKeyUp)
        .Static("GetMouseButton", &Input::GetMouseButton)
        .Static("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .Static("GetMouseButtonUp", &Input::GetMouseButtonUp);
    BindEnum<KeyCode>(vm, "KeyCode",
                      {{"None", KeyCode::None},
                       {"Backspace", KeyCode::Backspace},
                       {"Tab", KeyCode::Tab},
                       {"Return", KeyCode::Return},
                       {"Escape", KeyCode::Escape},
                       {"Space", KeyCode::Space}});
}

}  // namespace

void BindPlatformClasses(LuaState& vm) {
    BindTime(vm);
    BindApplication(vm);
    BindInput(vm);
}

}  // namespace engine::lua
