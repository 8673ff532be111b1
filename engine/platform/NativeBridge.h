#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Subscription.h"

namespace engine {

// An object living on the native side, known by its handle; 0 is none.
struct NativeObject {
    std::int64_t handle = 0;
    explicit operator bool() const { return handle != 0; }
    bool operator==(const NativeObject&) const = default;
};

// One argument of a native call, in the order the native method declares.
using NativeArg =
    std::variant<std::monostate, bool, std::int64_t, double, std::string, NativeObject>;
using NativeArgs = std::vector<NativeArg>;

// The bridge to the platform's native classes (a vendor SDK, the current
// activity). Calls go out synchronously on the main thread; the native side
// answers later with one string addressed to a receiver by name and a
// method name, delivered on the main thread.
class NativeBridge {
  public:
    using Receiver = std::function<void(const std::string& method, const std::string& value)>;

    virtual ~NativeBridge() = default;

    virtual NativeObject GetStaticObject(const std::string& className,
                                         const std::string& field) = 0;
    virtual NativeObject CallStaticObject(const std::string& className, const std::string& method,
                                          const NativeArgs& args) = 0;
    virtual void Call(NativeObject receiver, const std::string& method, const NativeArgs& args) = 0;
    virtual std::string CallString(NativeObject receiver, const std::string& method,
                                   const NativeArgs& args) = 0;
    virtual bool CallBool(NativeObject receiver, const std::string& method,
                          const NativeArgs& args) = 0;
    virtual std::string GetStringField(NativeObject receiver, const std::string& field) = 0;

    // Answers addressed to target reach receiver until the subscription ends.
    // A later Listen for the same target replaces the earlier one.
    Subscription Listen(const std::string& target, Receiver receiver);

    // The bridge in use: a desktop stand-in without a profile unless the host
    // installed another.
    static std::shared_ptr<NativeBridge> Current();
    // Replaces the bridge in use; none puts a fresh desktop stand-in back.
    static void Install(std::shared_ptr<NativeBridge> bridge);

  protected:
    // The delivery of one answer, to run later on the main thread; it does
    // nothing once the bridge is gone. An answer for a target nobody listens
    // to is dropped.
    std::function<void()> Delivery(std::string target, std::string method, std::string value);

  private:
    struct Listeners;
    std::shared_ptr<Listeners> listeners_;
};

}  // namespace engine
