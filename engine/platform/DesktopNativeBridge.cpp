/*
 * Plays the native side from a JSON profile: each call is recorded, and its result is looked up in
 * the profile. Record also sends the answers listed for the called method, which go through
 * MainThread::Post rather than straight back to the caller. The call log, the handles and the
 * profile share mutex_. Public methods let Record take and release that lock before they take it
 * again for their own lookup, so neither Record nor ObjectFor may be called with it held.
 */
#include "engine/platform/DesktopNativeBridge.h"

#include <fstream>

#include "engine/platform/MainThread.h"

namespace engine {

namespace {

// The string member of an object, or fallback when it is absent or no string.
std::string StringMember(const nlohmann::json& object, const char* key, std::string fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::move(fallback);
}

// What is wrong with the answers section, or "" when nothing is.
std::string AnswersProblem(const nlohmann::json& answers) {
    // Checks only what delivery depends on: each answer needs a method name, while target and
    // value may be missing and get defaults in Record.
    for (const auto& [method, list] : answers.items()) {
        if (!list.is_array()) return "the answers of \"" + method + "\" are not a list";
        for (const auto& answer : list) {
            if (!answer.is_object() || !answer.contains("method") ||
                !answer["method"].is_string()) {
                return "an answer of \"" + method + "\" names no method";
            }
            if (answer.contains("target") && !answer["target"].is_string()) {
                return "an answer of \"" + method + "\" has a target that is not a string";
            }
        }
    }
    return {};
}

}  // namespace

// The profile must be a JSON object, since the value() lookups throw on other types. Load makes
// sure of that first.
DesktopNativeBridge::DesktopNativeBridge(nlohmann::json profile) : profile_(std::move(profile)) {}

std::shared_ptr<DesktopNativeBridge> DesktopNativeBridge::Load(const std::string& path,
                                                               std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "SDK profile " + path + " cannot be read";
        return nullptr;
    }
    // The last argument turns parse exceptions off. Malformed text then gives a discarded value,
    // which is no object and so fails the next check.
    auto profile = nlohmann::json::parse(in, nullptr, false);
    if (!profile.is_object()) {
        error = "SDK profile " + path + " is not a JSON object";
        return nullptr;
    }
    // A section may be absent, but one of the wrong type is refused here, because later lookups
    // treat it as an object.
    for (const char* section : {"objects", "returns", "fields", "answers"}) {
        if (profile.contains(section) && !profile[section].is_object()) {
            error = "SDK profile " + path + ": \"" + section + "\" is not an object";
            return nullptr;
        }
    }
    if (profile.contains("receiver") && !profile["receiver"].is_string()) {
        error = "SDK profile " + path + ": \"receiver\" is not a string";
        return nullptr;
    }
    if (profile.contains("answers")) {
        if (const std::string problem = AnswersProblem(profile["answers"]); !problem.empty()) {
            error = "SDK profile " + path + ": " + problem;
            return nullptr;
        }
    }
    return std::make_shared<DesktopNativeBridge>(std::move(profile));
}

// The first request for a key settles its handle, and later ones get the same object. An integer
// listed in the profile is used as it stands; otherwise the next number of the counter is taken.
NativeObject DesktopNativeBridge::ObjectFor(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (const auto it = objects_.find(key); it != objects_.end()) return it->second;
    const auto& listed = profile_.value("objects", nlohmann::json::object());
    NativeObject object{listed.contains(key) && listed[key].is_number_integer()
                            ? listed[key].get<std::int64_t>()
                            : nextHandle_++};
    objects_[key] = object;
    return object;
}

NativeObject DesktopNativeBridge::GetStaticObject(const std::string& className,
                                                  const std::string& field) {
    // A field read is logged like a call, with the field name in the method's place, so answers
    // listed under that name are sent too.
    Record({className, {}, field, {}});
    return ObjectFor(className + "." + field);
}

NativeObject DesktopNativeBridge::CallStaticObject(const std::string& className,
                                                   const std::string& method,
                                                   const NativeArgs& args) {
    Record({className, {}, method, args});
    return ObjectFor(className + "." + method);
}

void DesktopNativeBridge::Call(NativeObject receiver, const std::string& method,
                               const NativeArgs& args) {
    // There is no result to look up, but answers listed for the method still go out.
    Record({{}, receiver, method, args});
}

std::string DesktopNativeBridge::CallString(NativeObject receiver, const std::string& method,
                                            const NativeArgs& args) {
    Record({{}, receiver, method, args});
    std::lock_guard lock(mutex_);
    // Results depend on the method name alone, not on the receiver or arguments. A missing entry
    // or one that is not a string gives an empty string.
    const auto& returns = profile_.value("returns", nlohmann::json::object());
    const auto it = returns.find(method);
    return it != returns.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool DesktopNativeBridge::CallBool(NativeObject receiver, const std::string& method,
                                   const NativeArgs& args) {
    Record({{}, receiver, method, args});
    std::lock_guard lock(mutex_);
    const auto& returns = profile_.value("returns", nlohmann::json::object());
    const auto it = returns.find(method);
    // Only a JSON true counts: 1 or "true" in the profile gives false.
    return it != returns.end() && it->is_boolean() && it->get<bool>();
}

std::string DesktopNativeBridge::GetStringField(NativeObject receiver, const std::string& field) {
    Record({{}, receiver, field, {}});
    std::lock_guard lock(mutex_);
    // Fields have a section of their own, so a field and a method of the same name can give
    // different values.
    const auto& fields = profile_.value("fields", nlohmann::json::object());
    const auto it = fields.find(field);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void DesktopNativeBridge::Answer(const std::string& target, const std::string& method,
                                 const std::string& value) {
    MainThread::Post(Delivery(target, method, value));
}

void DesktopNativeBridge::SetReturn(const std::string& method, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    // Indexing creates the section and the entry when they are missing, and replaces an earlier
    // value. Calls made from now on see the new one.
    profile_["returns"][method] = std::move(value);
}

void DesktopNativeBridge::SetField(const std::string& field, std::string value) {
    std::lock_guard lock(mutex_);
    profile_["fields"][field] = std::move(value);
}

std::vector<NativeCall> DesktopNativeBridge::calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can go through it while other threads add calls.
    return calls_;
}

std::vector<NativeCall> DesktopNativeBridge::calls(const std::string& method) const {
    std::lock_guard lock(mutex_);
    std::vector<NativeCall> matching;
    for (const auto& call : calls_) {
        if (call.method == method) matching.push_back(call);
    }
    return matching;
}

void DesktopNativeBridge::Record(NativeCall call) {
    nlohmann::json answers;
    std::string receiver;
    {
        // The answers and the default receiver are copied under the lock and sent after it is
        // released, so the posting below never runs with mutex_ held.
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        receiver = StringMember(profile_, "receiver", "");
        const auto& all = profile_.value("answers", nlohmann::json::object());
        if (const auto it = all.find(call.method); it != all.end() && it->is_array()) {
            answers = *it;
        }
    }
    // When nothing is listed, answers is still null, and looping over a JSON null does nothing.
    for (const auto& answer : answers) {
        // Load has checked the entries of a profile file, but a profile given straight to the
        // constructor may hold others.
        if (!answer.is_object()) continue;
        const auto& value = answer.value("value", nlohmann::json(""));
        // An answer without a target goes to the profile's receiver. A string value is sent bare,
        // since dump would put quotes around it, and other values go as JSON text: {"code":0}
        // arrives as {"code":0}. A missing value becomes an empty string.
        Answer(StringMember(answer, "target", receiver), StringMember(answer, "method", ""),
               value.is_string() ? value.get<std::string>() : value.dump());
    }
}

}  // namespace engine
