/*
 * Loads a replacement sprite by name at start, switches grey-out, and in Mask mode keeps a window
 * material and its children's materials in step. OnStart opens the mask, later enables reopen it,
 * and OnUpdate refreshes it, all through SetMaskValue. The materials made on the way belong to
 * _ownMaterials; the graphics only point at them, so OnDestroy takes them off the children.
 */
#include "client/ui/widgets/UIImage.h"

#include <algorithm>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/widgets/GrayOut.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"

namespace client {

UIImage::UIImage() = default;
UIImage::~UIImage() = default;

ResModuleUtility* UIImage::FindResModule(std::string_view owner) {
    // A found module is kept; a failed search is logged and repeated at the next call.
    if (!_resModuleUtility) _resModuleUtility = GetComponentInParent<ResModuleUtility>();
    if (!_resModuleUtility)
        Debugger::LogError(std::string(owner) + " 缺少资源管理器ResModuleUtility, 名称：{0}",
                           {sceneObject()->name()});
    return _resModuleUtility.get();
}

void UIImage::EnsureParentMaterial() {
    // Without a window shader no material is made, and SetMaskValue then returns before touching
    // any child.
    if (_maskParenMat || !_maskParentShader) return;
    _ownMaterials.push_back(engine::Material::CopyOf(_maskParentShader->defaults()));
    _maskParenMat = _ownMaterials.back().get();
    SetMaterial(_maskParenMat.get());
}

void UIImage::OnCreate() {
    _maskImages.clear();
    _maskTexts.clear();
    _isFirst = true;
    if (_type != FunctionType::Mask) return;
    EnsureParentMaterial();
    if (_maskParenMat) {
        _maskParenMat->SetInt("_Stencil", _maskStencil);
        SetMaterial(_maskParenMat.get());
    }
}

void UIImage::OnStart() {
    // Language type 1 keeps the sprite already set, as does a failed lookup or load.
    if (_multiRes && AppConst::lngType != 1 && sprite()) {
        if (ResModuleUtility* res = FindResModule("<UIImage>")) {
            if (engine::Sprite* replaced = res->LoadSprite(sprite()->name(), false)) {
                SetSprite(replaced);
                if (_multiResNativeSize) SetNativeSize();
            }
        }
    }
    if (!_isFirst) return;
    _isFirst = false;
    if (_type == FunctionType::Mask) SetMaskValue(true);
}

void UIImage::OnEnable() {
    engine::Image::OnEnable();
    // An enable before OnStart is skipped here, because OnStart opens the mask itself.
    if (!_isFirst && _type == FunctionType::Mask) SetMaskValue(true);
}

void UIImage::OnUpdate() {
    if (_type == FunctionType::Mask) SetMaskValue(false);
}

void UIImage::OnDestroy() {
    // The lists can hold children that have since gone or moved elsewhere, so each reference is
    // tested and the remembered graphics are reset, not the current children.
    for (auto& image : _maskImages)
        if (image) image->SetMaterial(nullptr);
    for (auto& text : _maskTexts)
        if (text) text->SetMaterial(nullptr);
    _maskImages.clear();
    _maskTexts.clear();
}

engine::Material* UIImage::ChildMaterial(engine::Graphic& child, engine::Shader* shader) {
    engine::Material* current = child.customMaterial();
    // Matching by shader name lets a child keep a suitable material, so the refresh in each frame
    // makes no further copies. With a null shader the child's own material, possibly null, is
    // returned.
    if (shader && (!current || current->shaderName() != shader->name())) {
        _ownMaterials.push_back(engine::Material::CopyOf(shader->defaults()));
        current = _ownMaterials.back().get();
        child.SetMaterial(current);
    }
    return current;
}

void UIImage::SetMaskValue(bool isOpen) {
    EnsureParentMaterial();
    if (!_maskParenMat) return;
    // The window takes the stencil number only on opening, children at each pass; after changing
    // _maskStencil, call SetMaskValue(true).
    if (isOpen) _maskParenMat->SetInt("_Stencil", _maskStencil);
    if (!hasCustomMaterial()) SetMaterial(_maskParenMat.get());
    engine::RectNode* rect = rectNode();
    if (!rect) return;
    const engine::Vector2 size = rect->size();
    const engine::Vector3 world = rect->position();
    // _rectInfo carries the _size field and the pivot, while the shader's _size carries the
    // rectangle's real size and world position.
    _maskParenMat->SetVector("_rectInfo", {_size.x, _size.y, rect->pivot().x, rect->pivot().y});
    _maskParenMat->SetVector("_size", {size.x, size.y, world.x, world.y});
    SetMaterialDirty();

    auto remember = [](auto& list, auto* graphic) {
        // The pass repeats each frame, so a graphic is listed once only.
        const bool known = std::any_of(list.begin(), list.end(),
                                       [graphic](const auto& r) { return r.get() == graphic; });
        if (!known) list.emplace_back(graphic);
    };
    for (engine::Image* image : GetComponentsInChildren<engine::Image>(true)) {
        if (image == this) continue;
        if (engine::Material* m = ChildMaterial(*image, _maskChildShader.get())) {
            m->SetInt("_Stencil", _maskStencil);
            image->SetMaterialDirty();
        }
        remember(_maskImages, image);
    }
    for (engine::Text* text : GetComponentsInChildren<engine::Text>(true)) {
        if (engine::Material* m = ChildMaterial(*text, _maskChildTextShader.get())) {
            m->SetInt("_Stencil", _maskStencil);
            text->SetMaterialDirty();
        }
        remember(_maskTexts, text);
    }
}

void UIImage::SetIsGray(bool value) {
    if (value == _isGray) return;
    // The flag follows only a successful change, so a failed call can be repeated with the same
    // value. The module is needed just for turning grey.
    if (ApplyGray(*this, value, _colorByGrayFactor, value ? FindResModule("<UIImage>") : nullptr,
                  _defaultMat))
        _isGray = value;
}

}  // namespace client
