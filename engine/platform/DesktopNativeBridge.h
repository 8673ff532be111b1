#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/NativeBridge.h"

namespace engine {

// One call the desktop stand-in received. Static calls have className set
// and receiver 0.
struct NativeCall {
    std::string className;
    NativeObject receiver;
    std::string method;
    NativeArgs args;
    bool operator==(const NativeCall&) const = default;
};

// The desktop stand-in for the native side: records every call and answers
// from a profile, a JSON object:
//   "objects":  { "Class.field" or "Class.method": handle }   static objects
//   "returns":  { method: string or bool }                    call results
//   "fields":   { field: string }                             string fields
//   "answers":  { method: [ { "target": t, "method": m, "value": v } ] }
//   "receiver": the target of answers that name none
// A call to a method listed under "answers" queues those answers; they are
// delivered at the start of the next frame, as a device delivers them. Unknown
// static objects get fresh handles, unknown results are "" or false. A value
// that is not a string arrives as its JSON text (-1 as "-1").
class DesktopNativeBridge final : public NativeBridge {
  public:
    DesktopNativeBridge() = default;
    explicit DesktopNativeBridge(nlohmann::json profile);
    // None with the reason when the file is missing or not such an object.
    static std::shared_ptr<DesktopNativeBridge> Load(const std::string& path, std::string& error);

    NativeObject GetStaticObject(const std::string& className, const std::string& field) override;
    NativeObject CallStaticObject(const std::string& className, const std::string& method,
                                  const NativeArgs& args) override;
    void Call(NativeObject receiver, const std::string& method, const NativeArgs& args) override;
    std::string CallString(NativeObject receiver, const std::string& method,
                           const NativeArgs& args) override;
    bool CallBool(NativeObject receiver, const std::string& method,
                  const NativeArgs& args) override;
    std::string GetStringField(NativeObject receiver, const std::string& field) override;

    // Queues an answer as the native side would send it: delivered at the
    // start of the next frame of the current Player, or dropped without one
    // (the Player installs the main-thread poster).
    void Answer(const std::string& target, const std::string& method, const std::string& value);
    void SetReturn(const std::string& method, nlohmann::json value);
    void SetField(const std::string& field, std::string value);

    std::vector<NativeCall> calls() const;
    // The recorded calls of one method, in order.
    std::vector<NativeCall> calls(const std::string& method) const;

  private:
    void Record(NativeCall call);
    NativeObject ObjectFor(const std::string& key);

    mutable std::mutex mutex_;
    nlohmann::json profile_ = nlohmann::json::object();
    std::map<std::string, NativeObject> objects_;
    std::int64_t nextHandle_ = 1;
    std::vector<NativeCall> calls_;
};

}  // namespace engine
