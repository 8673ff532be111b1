// The example of docs/lua-binding.md, kept compiling and working.

#include <gmock/gmock.h>

#include <cstdint>
#include <span>

#include "engine/reflect/Class.h"
#include "engine/reflect/Module.h"
#include "tests/engine/lua/LuaTestSupport.h"

namespace engine::lua::test {
namespace {

class NetworkManager : public engine::Object {
  public:
    enum class Status { Idle = 0, Connecting = 1, Open = 2 };
    // Not an owner: the test points it at a local object and clears it again. Scripts see a null
    // pointer as nil.
    static inline NetworkManager* instance = nullptr;

    int netStatus = 0;
    bool Send(int msgId, std::span<const std::uint8_t> bytes) {
        // Records the byte count beside the id, so a payload cut short at a zero byte would show
        // up as a smaller number.
        sent.push_back(std::to_string(msgId) + ":" + std::to_string(bytes.size()));
        return true;
    }
    void Send(int msgId) { sent.push_back(std::to_string(msgId)); }
    // The 2 equals Status::Open.
    bool OpenState() const { return netStatus == 2; }
    void SetTimeout(double seconds) { timeout = seconds; }
    double Timeout() const { return timeout; }
    static std::string Version() { return "1"; }

    std::vector<std::string> sent;
    double timeout = 0;
};

void DescribeNetwork() {
    using engine::reflect::Class;
    using Net = NetworkManager;
    // Send is registered twice under one name, and the arguments of a script call decide which one
    // runs. The cast picks one C++ overload by its signature; the lambda wraps the other. The
    // openState property has only a getter, while timeout also has a setter.
    Class<Net>("NetworkManager")  // .Base<B>() names a described base
        .Static("instance", &Net::instance)
        .Static("Version", &Net::Version)
        .Method("Send", static_cast<bool (Net::*)(int, std::span<const std::uint8_t>)>(&Net::Send))
        .Method("Send", [](Net& self, int msgId) { self.Send(msgId); })
        .Field("netStatus", &Net::netStatus)
        .Property("openState", &Net::OpenState)
        .Property("timeout", &Net::Timeout, &Net::SetTimeout)
        .Enum<Net::Status>("Status", {{"Idle", Net::Status::Idle},
                                      {"Connecting", Net::Status::Connecting},
                                      {"Open", Net::Status::Open}})
        .Constant("MaxFrame", 65536);
}

using DocExampleTest = LuaTest;

TEST_F(DocExampleTest, TheDocumentedBindingWorks) {
    NetworkManager manager;
    manager.netStatus = 2;
    NetworkManager::instance = &manager;
    // The module has to be installed before OpenScripts can open it by name.
    reflect::Install({.name = "test/doc-example", .describe = &DescribeNetwork});
    reflect::OpenScripts(vm, {"test/doc-example"});
    Run(R"(
        payload = 'a\0b'
        local net = NetworkManager.instance
        if IsAlive(net) and net.openState then
          net:Send(1001, payload)
          net:Send(1002)
        end
        if net.netStatus == NetworkManager.Status.Open then net.timeout = 5 end
    )");
    // The raw string leaves \0 for Lua to interpret, so the payload is the three bytes a, zero, b.
    EXPECT_EQ(manager.sent, (std::vector<std::string>{"1001:3", "1002"}));
    // Set only if the script found netStatus equal to Status.Open, so this also covers comparing a
    // plain integer field with an enum value.
    EXPECT_EQ(manager.timeout, 5);
    EXPECT_EQ(Eval<int>("NetworkManager.MaxFrame"), 65536);
    // Shows that null reaches scripts as nil, and keeps the static from pointing at the local
    // manager after the test.
    NetworkManager::instance = nullptr;
    EXPECT_TRUE(Eval<bool>("NetworkManager.instance == nil"));
}

}  // namespace
}  // namespace engine::lua::test
