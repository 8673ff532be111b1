// Utils: components, scene objects and the UI under the pointer.

#include "client/base/Debugger.h"
#include "client/base/Utils.h"
#include "engine/core/describe/ComponentLookup.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/BuiltinFont.h"
#include "engine/ui/text/Utf8.h"

namespace client {

engine::Component* Utils::AddComponent(engine::SceneObject* object, const std::string& assembly,
                                       const std::string& classname) {
    if (!object) return nullptr;
    const std::string qualified = assembly + "." + classname;
    // The qualified name goes first so that a type registered under the bare name cannot hide it:
    // "A" and "B" try "A.B", then "B". The error is logged only after both lookups fail.
    for (const std::string& name : {qualified, classname}) {
        if (engine::TypeRegistry::Find(name)) {
            return engine::lua::AddComponentOfType(*object, name);
        }
    }
    Debugger::LogError("<Utils> AddComponent 找不到类型：" + qualified);
    return nullptr;
}

void Utils::ClearChild(engine::Node* node) {
    if (!node) return;
    // The index is unsigned, so the test comes before the decrement. Three children are visited as
    // 2, 1, 0, and with no children the body never runs.
    for (std::size_t i = node->childCount(); i-- > 0;) {
        engine::Object::Destroy(node->GetChild(i)->sceneObject());
    }
}

void Utils::ChangeLayer(engine::Node* node, int layer) {
    if (!node) return;
    node->sceneObject()->SetLayer(layer);
    // Recursion reaches the whole subtree, each parent before its children.
    for (std::size_t i = 0; i < node->childCount(); ++i) ChangeLayer(node->GetChild(i), layer);
}

void Utils::TransparencySortMode(engine::Camera* camera, int mode) {
    if (!camera) return;
    // A cast would accept any number, so the range is checked first. A refused mode leaves the
    // camera as it was.
    if (mode < 0 || mode > 3) {
        Debugger::LogError("<Utils> TransparencySortMode 无效：" + std::to_string(mode));
        return;
    }
    camera->SetTransparencySortMode(static_cast<engine::TransparencySortMode>(mode));
}

float Utils::GetPreferredSize(engine::RectNode* rect, int axis) {
    if (!rect || (axis != 0 && axis != 1)) return 0;
    return engine::LayoutUtility::GetPreferredSize(*rect, static_cast<engine::Axis>(axis));
}

std::optional<engine::Vector2> Utils::ScreenPointToLocalPointInRectangle(
    engine::RectNode* rect, const engine::Vector2& point, engine::Camera* camera) {
    if (!rect) return std::nullopt;
    return engine::RectUtility::ScreenPointToLocalPointInRectangle(*rect, point, camera);
}

bool Utils::IsPointerOverUIObject(std::string_view objectName) {
    // While anything touches the screen the first touch decides, and the mouse is not consulted.
    const engine::Vector2 pointer =
        engine::Input::touchCount() > 0
            ? engine::Input::GetTouch(0).position
            : engine::Vector2{engine::Input::mousePosition().x, engine::Input::mousePosition().y};
    for (const engine::GraphicHit& hit : engine::GraphicRaycaster::RaycastAll(pointer)) {
        // Every hit is compared, not just the first, so an object listed behind others still
        // counts. The name must match exactly.
        if (hit.object && hit.object->name() == objectName) return true;
    }
    return false;
}

float Utils::GetCharacterWidth(engine::Text* text, std::optional<std::string> str) {
    if (!text) return 0;
    // Only the first character is measured, so "AB" gives the width of "A". An absent or empty
    // string is measured as ".", because front() needs a character.
    const std::u32string characters = engine::DecodeUtf8(str && !str->empty() ? *str : ".");
    std::shared_ptr<const engine::Font> font = text->effectiveFont();
    // A text without a font of its own is measured with the built-in one, since the font is
    // dereferenced below.
    if (!font) font = engine::BuiltinFont::Default();
    return font
        ->GetCharacterInfo(characters.front(), static_cast<float>(text->fontSize()),
                           text->fontStyle())
        .advance;
}

}  // namespace client
