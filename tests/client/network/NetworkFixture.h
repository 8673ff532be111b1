/*
 * Base for the network tests: a NetworkManager whose script callbacks are small Lua functions that
 * write what they receive into text. A test acts on the manager or its socket, runs frames, and
 * compares Events, Http or Reconnects with an expected string. A connection event has no body and
 * is recorded as code@status, with the status read at the moment of delivery; a message is
 * recorded as code:body, also when the body is empty. HTTP answers show whether the very same
 * Param table came back, since Lua compares tables by identity.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "client/base/AppConst.h"
#include "client/network/NetworkManager.h"
#include "client/network/SocketClient.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Bind.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/Console.h"
#include "engine/platform/ConsoleCapture.h"

namespace client::testing {

// Scripts that record what the network manager hands them, as text.
inline constexpr const char* kRecordingScripts = R"(
Network = { events = {}, http = {}, reconnects = 0 }
function Network.Response(code, body)
    if body == nil then
        table.insert(Network.events, tostring(code) .. "@" .. Status())
    else
        table.insert(Network.events, tostring(code) .. ":" .. body)
    end
end
function Network.HttpResponse(err, id, text, dontDecode, param)
    local p = (param == Param and "same") or tostring(param)
    table.insert(Network.http, table.concat({err, id, text, tostring(dontDecode), p}, "|"))
end
function Network.OnReConnect() Network.reconnects = Network.reconnects + 1 end
function Network.Events() return table.concat(Network.events, " ") end
function Network.Http() return table.concat(Network.http, "\n") end
Param = { "kept" }
)";

// A network manager on a scene object, bound to the recording scripts of its
// own Lua machine, with the frame loop on the simulated clock.
class NetworkFixture : public ::testing::Test {
  protected:
    NetworkFixture() {
        engine::Console::SetEcho(false);
        AppConst::Reset();
        AppConst::msgCacheLimit = 50;
        AppConst::connectTimeOut = 5;
        // The lambda looks up manager only when called, so it can be bound while the pointer is
        // still null.
        engine::lua::BindFunction(vm, "Status", [this] { return int(manager->netStatus.load()); });
        // The scripts run before Init, so that the lookup given to it finds their functions.
        vm.DoString(kRecordingScripts, "recording scripts");
        manager = object->AddComponent<NetworkManager>();
        manager->Init([this](const std::string& name) { return vm.GetFunction(name); });
    }
    ~NetworkFixture() override {
        // Destroyed here because the body of a destructor runs before the members go: the manager
        // ends while the Lua machine and the player still exist.
        engine::Object::DestroyImmediate(object);
        AppConst::Reset();
        engine::Console::Reset();
    }

    std::string Events() { return vm.Call<std::string>("Network.Events"); }
    std::string Http() { return vm.Call<std::string>("Network.Http"); }
    int Reconnects() { return vm.GetValue("Network.reconnects").As<int>(); }
    SocketClient& socket() { return *manager->socket(); }

    // Runs frames (real time passing between them) until done holds.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before each frame, so no frame runs if it already holds. The
        // short sleep gives the I/O threads real time to work.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            player.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool RunUntilEvents(const std::string& expected) {
        // Compares the whole record, so an unexpected extra event makes the wait time out rather
        // than pass.
        return RunUntil([&] { return Events() == expected; });
    }

    engine::Player player;
    engine::lua::LuaState vm;
    engine::SceneObject* object = engine::SceneObject::Create("Network");
    NetworkManager* manager = nullptr;
    engine::ConsoleCapture console;
};

}  // namespace client::testing
