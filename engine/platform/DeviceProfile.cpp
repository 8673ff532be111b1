#include "engine/platform/DeviceProfile.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside Parse only; carries "field: problem".
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// type_name() says "number" for integers and fractions alike, which would make "expected an
// integer, got number" puzzling.
std::string TypeText(const json& value) {
    if (value.is_number_float()) return "a fractional number";
    return value.type_name();
}

[[noreturn]] void Fail(std::string_view field, std::string_view problem) {
    throw FieldError(fmt::format("field \"{}\": {}", field, problem));
}

// Reads typed fields from one JSON object, which it only refers to, so the object must outlive the
// reader. A missing key leaves the output as it was, which is how defaults survive; a wrong type
// or range ends in Fail.
class FieldReader {
  public:
    explicit FieldReader(const json& object) : object_(object) {}

    void Int(const char* key, int& out, int min, int max) {
        const auto* value = Find(key);
        if (!value) return;
        if (!value->is_number_integer()) Fail(key, "expected an integer, got " + TypeText(*value));
        // Read wide and checked before narrowing, so 5000000000 is rejected instead of being cut
        // down to some int. Both bounds are inclusive.
        const auto number = value->get<long long>();
        if (number < min || number > max) {
            Fail(key, fmt::format("{} is outside {}..{}", number, min, max));
        }
        out = static_cast<int>(number);
    }

    void Number(const char* key, float& out, float min) {
        const auto* value = Find(key);
        if (!value) return;
        // Whole numbers pass as well as fractions. There is a lower limit only.
        if (!value->is_number()) Fail(key, "expected a number, got " + TypeText(*value));
        const auto number = value->get<double>();
        if (number < min) Fail(key, fmt::format("{} is below {}", number, min));
        out = static_cast<float>(number);
    }

    void Text(const char* key, std::string& out) {
        const auto* value = Find(key);
        if (!value) return;
        if (!value->is_string()) Fail(key, "expected a string, got " + TypeText(*value));
        out = value->get<std::string>();
    }

    // A key that is present with null still returns a pointer, so the readers reject it as a wrong
    // type instead of using the default.
    const json* Find(const char* key) const {
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

  private:
    const json& object_;
};

void ReadSafeArea(const json& value, DeviceProfile& profile) {
    if (!value.is_object()) Fail("safeArea", "expected an object, got " + TypeText(value));
    // Omitted keys fall back to the full screen, not to the inset default. On a 1920 wide screen,
    // x = 100 alone fails because 100 + 1920 exceeds 1920, while adding width = 1820 fits exactly.
    auto area = DeviceProfile::PixelArea{0, 0, static_cast<float>(profile.screenWidth),
                                         static_cast<float>(profile.screenHeight)};
    const auto read = [&value](const char* key, float& out) {
        const auto it = value.find(key);
        if (it == value.end()) return;
        const auto field = std::string("safeArea.") + key;
        if (!it->is_number()) Fail(field, "expected a number, got " + TypeText(*it));
        out = it->get<float>();
    };
    read("x", area.x);
    read("y", area.y);
    read("width", area.width);
    read("height", area.height);
    const bool inside = area.x >= 0 && area.y >= 0 && area.width >= 0 && area.height >= 0 &&
                        area.x + area.width <= static_cast<float>(profile.screenWidth) &&
                        area.y + area.height <= static_cast<float>(profile.screenHeight);
    if (!inside) {
        Fail("safeArea",
             fmt::format("({}, {}, {}, {}) does not fit a {}x{} screen", area.x, area.y, area.width,
                         area.height, profile.screenWidth, profile.screenHeight));
    }
    // Stored only after the check, so the profile never holds an area that does not fit.
    profile.safeArea = area;
}

// [{"name": "en0", "hardwareAddress": "a4:83:e7:01:02:03"}, ...]: the digits
// are kept without separators, lower-case.
void ReadNetworkInterfaces(const json& value, DeviceProfile& profile) {
    if (!value.is_array()) Fail("networkInterfaces", "expected an array, got " + TypeText(value));
    std::vector<NetworkInterface> list;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto field = fmt::format("networkInterfaces[{}]", i);
        const json& entry = value[i];
        if (!entry.is_object()) Fail(field, "expected an object, got " + TypeText(entry));
        NetworkInterface item;
        const auto name = entry.find("name");
        if (name == entry.end() || !name->is_string()) Fail(field + ".name", "expected a string");
        item.name = name->get<std::string>();
        if (const auto address = entry.find("hardwareAddress"); address != entry.end()) {
            if (!address->is_string()) Fail(field + ".hardwareAddress", "expected a string");
            for (char c : address->get<std::string>()) {
                if (c == ':' || c == '-') continue;
                if (!std::isxdigit(static_cast<unsigned char>(c))) {
                    Fail(field + ".hardwareAddress", "expected hexadecimal digits");
                }
                item.hardwareAddress +=
                    static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        list.push_back(std::move(item));
    }
    profile.networkInterfaces = std::move(list);
}

DeviceProfile FromJson(const json& document) {
    if (!document.is_object()) throw FieldError("expected a JSON object at the top level");
    DeviceProfile profile;
    FieldReader fields(document);
    fields.Int("screenWidth", profile.screenWidth, 1, 65535);
    fields.Int("screenHeight", profile.screenHeight, 1, 65535);
    profile.safeArea = {80, 0, static_cast<float>(profile.screenWidth - 160),
                        static_cast<float>(profile.screenHeight)};
    if (profile.screenWidth <= 160) {
        profile.safeArea = {0, 0, static_cast<float>(profile.screenWidth),
                            static_cast<float>(profile.screenHeight)};
    }
    if (const auto* area = fields.Find("safeArea")) ReadSafeArea(*area, profile);
    fields.Number("dpi", profile.dpi, 1);
    fields.Text("deviceModel", profile.deviceModel);
    fields.Text("operatingSystem", profile.operatingSystem);

    std::string language(SystemLanguageName(profile.systemLanguage));
    fields.Text("systemLanguage", language);
    const auto parsedLanguage = SystemLanguageFromName(language);
    if (!parsedLanguage) Fail("systemLanguage", "\"" + language + "\" is not a known language");
    profile.systemLanguage = *parsedLanguage;

    fields.Int("systemMemorySize", profile.systemMemorySize, 0, 1 << 30);
    fields.Int("processorCount", profile.processorCount, 1, 4096);
    fields.Int("processorFrequency", profile.processorFrequency, 0, 1 << 20);

    int reachability = static_cast<int>(profile.internetReachability);
    fields.Int("internetReachability", reachability, 0, 2);
    profile.internetReachability = static_cast<NetworkReachability>(reachability);

    fields.Int("pointerSize", profile.pointerSize, 4, 8);
    if (profile.pointerSize != 4 && profile.pointerSize != 8) {
        Fail("pointerSize", fmt::format("{} is neither 4 nor 8", profile.pointerSize));
    }
    fields.Text("platform", profile.platform);
    fields.Int("platformCode", profile.platformCode, 0, 1 << 20);
    fields.Text("deviceUniqueIdentifier", profile.deviceUniqueIdentifier);
    if (const auto* interfaces = fields.Find("networkInterfaces")) {
        ReadNetworkInterfaces(*interfaces, profile);
    }
    return profile;
}

}  // namespace

DeviceProfileResult DeviceProfile::Parse(std::string_view jsonText, std::string_view sourceName) {
    const auto document = json::parse(jsonText, nullptr, false);
    if (document.is_discarded()) {
        return {std::nullopt, fmt::format("device profile {}: not valid JSON", sourceName)};
    }
    // Only FieldError is caught; any other exception passes to the caller.
    try {
        return {FromJson(document), {}};
    } catch (const FieldError& error) {
        return {std::nullopt, fmt::format("device profile {}: {}", sourceName, error.what())};
    }
}

DeviceProfileResult DeviceProfile::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, fmt::format("device profile {}: cannot open the file", path)};
    std::ostringstream text;
    text << file.rdbuf();
    // The path doubles as the source name in messages. An empty file arrives as empty text and is
    // reported as not valid JSON.
    return Parse(text.str(), path);
}

}  // namespace engine
