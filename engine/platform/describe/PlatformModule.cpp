#include "engine/platform/describe/PlatformModule.h"

#include <optional>

#include "engine/platform/Application.h"
#include "engine/reflect/Class.h"

namespace engine {

namespace {

void Describe() {
    reflect::Class<reflect::Statics<Application>>("Application")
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

}  // namespace

reflect::Module PlatformModule() {
    return {.name = "platform", .describe = &Describe};
}

}  // namespace engine
