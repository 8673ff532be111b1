/*
 * Gathers the module descriptions of the engine and client folders into one list and hands it to
 * the reflection system. The list is built on first use and shared by later calls. Installing has
 * to come before scenes are built, because the scene registry is filled from the installed modules
 * and the start-up code then looks up its scene there by name.
 */
#include "app/Modules.h"

#include <array>

#include "client/base/Module.h"
#include "client/behaviours/Module.h"
#include "client/cameras/Module.h"
#include "client/cameras/agents/Module.h"
#include "client/media/Module.h"
#include "client/network/Module.h"
#include "client/rendering/Module.h"
#include "client/resources/Module.h"
#include "client/scripting/Module.h"
#include "client/sdk/Module.h"
#include "client/startup/Module.h"
#include "client/ui/Module.h"
#include "client/ui/input/Module.h"
#include "client/ui/widgets/Module.h"
#include "client/update/Module.h"
#include "engine/animation/Module.h"
#include "engine/assets/Module.h"
#include "engine/audio/Module.h"
#include "engine/core/describe/CoreModule.h"
#include "engine/input/Module.h"
#include "engine/math/describe/MathModule.h"
#include "engine/physics/Module.h"
#include "engine/platform/describe/PlatformModule.h"
#include "engine/render/Module.h"
#include "engine/skeleton/Module.h"
#include "engine/ui/Module.h"
#include "engine/ui/controls/Module.h"
#include "engine/ui/events/Module.h"
#include "engine/video/Module.h"

namespace app {

std::span<const engine::reflect::Module> HostModules() {
    // Static storage lets the returned span outlive the call; with a plain local array it would
    // dangle. The element count is deduced, so a new module needs only its own entry, an engine
    // module among the engine's and a client module after them.
    static const std::array modules = {
        engine::MathModule(),         engine::PlatformModule(),   engine::CoreModule(),
        engine::InputModule(),        engine::AssetsModule(),     engine::RenderModule(),
        engine::PhysicsModule(),      engine::AudioModule(),      engine::UiModule(),
        engine::EventsModule(),       engine::ControlsModule(),   engine::SkeletonModule(),
        engine::VideoModule(),        engine::AnimationModule(),  client::BaseModule(),
        client::ResourcesModule(),    client::ScriptingModule(),  client::SdkModule(),
        client::NetworkModule(),      client::UpdateModule(),     client::MediaModule(),
        client::RenderingModule(),    client::BehavioursModule(), client::CamerasModule(),
        client::UiModule(),           client::WidgetsModule(),    client::UiInputModule(),
        client::CameraAgentsModule(), client::StartupModule(),
    };
    return modules;
}

void InstallHostModules() {
    engine::reflect::Install(HostModules());
}

}  // namespace app
