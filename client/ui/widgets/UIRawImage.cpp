/*
 * Swaps in the module's texture on start and maps the image onto a window rectangle for the soft
 * edge. OnCreate prepares the material, OnStart computes the mapping for the first time, and later
 * enables compute it again. SetSmoothUV writes the result both to the image's UV rectangle and to
 * the material.
 */
#include "client/ui/widgets/UIRawImage.h"

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/resources/ResModuleUtility.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"

namespace client {

UIRawImage::UIRawImage() = default;
UIRawImage::~UIRawImage() = default;

bool UIRawImage::MakeSmoothMaterial() {
    if (_smoothMat) return true;
    if (!_smoothShader) return false;
    // A copy per image, because SetSmoothUV writes this image's own rectangle and direction into
    // it.
    _ownSmoothMat = engine::Material::CopyOf(_smoothShader->defaults());
    _smoothMat = _ownSmoothMat.get();
    SetMaterial(_smoothMat.get());
    return false;
}

void UIRawImage::OnCreate() {
    if (!_usingSmooth) return;
    _isFirst = true;
    // Has to come before OnStart, since SetSmoothUV goes on only when it finds the material
    // already made.
    MakeSmoothMaterial();
    if (_smoothMat) SetMaterial(_smoothMat.get());
}

void UIRawImage::OnStart() {
    if (_multiRes && AppConst::lngType != 1 && texture()) {
        if (!_resModuleUtility) _resModuleUtility = GetComponentInParent<ResModuleUtility>();
        if (!_resModuleUtility) {
            Debugger::LogError("<UIRawImage> 缺少资源管理器ResModuleUtility, 名称：{0}",
                               {sceneObject()->name()});
        } else if (engine::Texture2D* t =
                       _resModuleUtility->LoadTexture(texture()->name(), false)) {
            SetTexture(t);
            if (_multiResNativeSize) SetNativeSize();
        }
    }
    if (_usingSmooth && _isFirst) {
        _isFirst = false;
        SetSmoothUV();
    }
}

void UIRawImage::OnEnable() {
    engine::RawImage::OnEnable();
    // Skipped until OnStart has run, because the texture swap there may still change the image's
    // size.
    if (_usingSmooth && !_isFirst) SetSmoothUV();
}

void UIRawImage::SetSmoothUV() {
    if (!MakeSmoothMaterial()) return;
    if (!_smoothTrans) {
        Debugger::LogError(sceneObject()->name() + ":未设置透视层！");
        return;
    }
    engine::RectNode* self = rectNode();
    if (!self) return;
    _smoothMat->SetInt("_directType", int(_directionType));
    // Gives the lower left corner in the parent's space, so the two corners compare directly when
    // both rectangles share a parent.
    auto corner = [](const engine::RectNode& r) {
        const engine::Vector3 p = r.localPosition();
        const engine::Vector2 size = r.size();
        return engine::Vector2{p.x - r.pivot().x * size.x, p.y - r.pivot().y * size.y};
    };
    const engine::Vector2 a = corner(*self);
    const engine::Vector2 b = corner(*_smoothTrans);
    const engine::Vector2 image = self->size();
    const engine::Vector2 window = _smoothTrans->size();
    if (window.x == 0 || window.y == 0) return;
    // The image's rectangle as fractions of the window. An image 100 wide starting at -50, in a
    // window 400 wide starting at -200, gets x 0.375 and width 0.25.
    const engine::Rect uv{(a.x - b.x) / window.x, (a.y - b.y) / window.y, image.x / window.x,
                          image.y / window.y};
    SetUVRect(uv);
    _smoothMat->SetVector("_rectInfo", {uv.x, uv.y, uv.width, uv.height});
}

}  // namespace client
