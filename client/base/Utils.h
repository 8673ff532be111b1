#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/base/CompositeFormat.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class Component;
class RectNode;
class Text;
struct Vector2;
}  // namespace engine

namespace client {

// Small operations offered to the native code and the scripts. Texts are
// UTF-8; where a rule counts characters it counts 16-bit text units, so a
// character above U+FFFF is two (its surrogate halves).
class Utils {
  public:
    // Components and scene objects ------------------------------------

    // Replaces every T on the object by one new T; none for an absent object.
    template <class T>
    static T* Add(engine::SceneObject* object) {
        if (!object) return nullptr;
        Del<T>(object);
        return object->AddComponent<T>();
    }
    template <class T>
    static T* Add(engine::Node* node) {
        return Add<T>(node ? node->sceneObject() : nullptr);
    }

    // Destroys every T on the object.
    template <class T>
    static void Del(engine::SceneObject* object) {
        if (!object) return;
        for (T* existing : object->GetComponents<T>()) engine::Object::Destroy(existing);
    }

    // The object's T, or a new one; none for an absent object.
    template <class T>
    static T* AddComponent(engine::SceneObject* object) {
        if (!object) return nullptr;
        if (T* existing = object->GetComponent<T>()) return existing;
        return object->AddComponent<T>();
    }
    // A new component of the registered type assembly + "." + classname, else
    // of classname; none (with an error naming it) for an unknown type.
    static engine::Component* AddComponent(engine::SceneObject* object, const std::string& assembly,
                                           const std::string& classname);

    // Last child first, so indices of the others stay valid while it runs.
    static void ClearChild(engine::Node* node);
    static void ChangeLayer(engine::Node* node, int layer);
    static void TransparencySortMode(engine::Camera* camera, int mode);
    static float GetPreferredSize(engine::RectNode* rect, int axis);
    static std::optional<engine::Vector2> ScreenPointToLocalPointInRectangle(
        engine::RectNode* rect, const engine::Vector2& point, engine::Camera* camera);
    static bool IsPointerOverUIObject(std::string_view objectName);
    static float GetCharacterWidth(engine::Text* text, std::optional<std::string> str);
    static engine::Object* EditorLoadPrefab(const std::string&) { return nullptr; }
    static engine::Object* EditorLoadSprite(const std::string&) { return nullptr; }

    // Text and numbers --------------------------------------------------

    static std::string Encode(std::string_view message);
    // Throws std::invalid_argument naming the operation for text that is not Base64.
    static std::string Decode(std::string_view message);
    static bool IsNumeric(std::string_view str);
    static bool IsNumber(std::string_view str);
    static std::string HashToMD5Hex(std::string_view str);
    static std::string md5(std::string_view str);
    // Throws std::runtime_error "md5file() fail, error:" + the cause.
    static std::string md5file(const std::string& path);
    static std::vector<std::string> String2Array(std::string_view str);
    // Throws FormatError when the text does not fit its arguments.
    static std::string StringFormat(std::string_view text, const FormatArgs& args);
    static bool IsEmojiString(std::string_view str);
    static bool NameCheck(std::string_view str);

    // The blocked words: column 1 of the "MaskWord" table from its second record on.
    static void MaskWordInit();
    static std::string MaskWordProcess(std::optional<std::string_view> str);
    static bool MaskWordCheck(std::optional<std::string_view> str);
    // The words as given, for tests and tools; MaskWordInit then keeps them.
    static void SetMaskWords(std::vector<std::string> words);
    static void ClearMaskWords() { s_MaskWord.reset(); }

    static std::string GetTimeFormat(std::int64_t second);
    static std::string GetOutLineTime(std::int64_t second);

    static bool get_sflag(std::uint8_t flags, int offset);
    static bool get_int_sflag(std::int32_t flags, int offset);
    static std::int32_t set_int_sflag(std::int32_t flags, int offset, bool setZero);
    static std::uint8_t byteAndOp(std::uint8_t a, std::uint8_t b) { return a & b; }
    static std::int32_t IntAndOp(std::int32_t a, std::int32_t b) { return a & b; }

    // 2 the application, 1 the content, -1 nothing to update. Throws
    // std::invalid_argument when a part of serverVer is not a number.
    static int NeedUpdate(double forceVer, int resVer, std::string_view serverVer);
    // The version service's address; the one builder of it.
    static std::string MainURL(const std::string& version);

    // Time, device and files ---------------------------------------------

    static std::int64_t GetTime();
    static int GetMillisecond();
    static bool NetAvailable();
    static bool IsWifi();
    static int platform();
    static bool isMobilePlatform();
    static std::string operatingSystem();
    static std::string deviceUniqueIdentifier();
    static std::string deviceModel();
    static int systemLanguage();
    static int MemSize();
    // 12 upper-case hexadecimal digits without separators, or empty.
    static std::string GetMacAddress();
    static void OpenUrl(std::string_view url);
    static void CopyText(std::string_view text);
    static void Log(std::string_view str);
    static void LogWarning(std::string_view str);
    static void LogError(std::string_view str);

    // Missing files and directories: none, -1, 0, false or an empty list,
    // each with one warning naming the path.
    static std::optional<std::string> GetFileText(const std::string& path);
    static bool Exists(const std::string& path);
    static bool CreateDirectory(const std::string& path);
    // Full paths of the files directly in the directory, sorted by name.
    static std::vector<std::string> GetFiles(const std::string& path);
    static int GetFilesNum(const std::string& path);
    static std::int64_t FileSize(const std::string& path);
    static bool WriteFile(const std::string& path, std::string_view content);
    static std::string FileTimeString(const std::string& path);
    static double FileTimeInt(const std::string& path);

  private:
    static void LoadMaskWords();

    static inline std::optional<std::vector<std::string>> s_MaskWord;
};

}  // namespace client
