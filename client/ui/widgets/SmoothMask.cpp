/*
 * Fades UI children at the edges of a rectangle by feeding that rectangle to their shaders in each
 * child's own coordinates. Enabling the component finds the UI root, collects the maskable
 * graphics below and hands out materials; after that OnLateUpdate only rewrites material values.
 * The graphic and rect lists are parallel, so an index means the same child in both. They are
 * rebuilt on enabling alone, so a child added later joins at the next enable.
 */
#include "client/ui/widgets/SmoothMask.h"

#include <memory>

#include "client/base/Debugger.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/UIManager.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

engine::Vector3 WorldCentre(const engine::RectNode& r) {
    // Takes the middle of the rect, which differs from the node's position whenever the pivot is
    // not centred.
    const engine::Vector2 c = r.rect().center();
    return r.TransformPoint({c.x, c.y, 0});
}

}  // namespace

void SmoothMask::OnEnable() {
    _m_Rect = sceneObject()->nodeAs<engine::RectNode>();
    // A root set beforehand wins. Otherwise the UI manager's root is tried, then a scene object
    // named "UIRoot"; if neither is a RectNode, WriteChild works with scale 1 and the world
    // origin.
    if (!m_CanvasRect) {
        engine::Node* root = UIManager::instance ? UIManager::instance->GetUIRoot() : nullptr;
        if (!root) {
            if (engine::Player* player = engine::Player::Current()) {
                if (engine::SceneObject* found =
                        player->scenes().activeScene().FindObject("UIRoot"))
                    root = found->node();
            }
        }
        m_CanvasRect = dynamic_cast<engine::RectNode*>(root);
    }
    FlushChildMaterial();
}

void SmoothMask::FlushChildMaterial() {
    m_ChildMaskableGraphicArray.clear();
    m_ChildRectArray.clear();
    for (engine::Graphic* g : sceneObject()->GetComponentsInChildren<engine::Graphic>(true)) {
        if (!g->maskable()) continue;
        m_ChildMaskableGraphicArray.emplace_back(g);
        m_ChildRectArray.emplace_back(g->sceneObject()->nodeAs<engine::RectNode>());
    }
    ResModuleUtility* mod = _mod ? _mod.get() : GetComponentInParent<ResModuleUtility>(true);
    // No materials are handed out without a resource module, but the lists stay filled, so
    // children that already have a custom material are still written each frame.
    if (!mod) {
        Debugger::LogError("<SmoothMask> 缺少资源管理器ResModuleUtility, 名称：{0}",
                           {sceneObject()->name()});
        return;
    }
    for (const auto& g : m_ChildMaskableGraphicArray) {
        // The mask's own graphic is in the list too and is skipped here and in OnLateUpdate, so it
        // is not masked by itself.
        if (!g || g->sceneObject()->node() == _m_Rect) continue;
        const engine::SceneObject* o = g->sceneObject();
        if (o->GetComponent<engine::Image>() || o->GetComponent<engine::RawImage>())
            GiveMaterial(*g, imageMaskShader.get());
        else if (o->GetComponent<engine::Text>())
            GiveMaterial(*g, textMaskShader.get());
    }
}

void SmoothMask::GiveMaterial(engine::Graphic& graphic, const engine::Shader* shader) {
    if (!shader) return;
    const engine::Material* current = graphic.customMaterial();
    // Enabling again therefore keeps the existing material. Each child needs its own, because the
    // values WriteChild stores depend on that child's place and size.
    if (current && current->shaderName() == shader->name()) return;
    // The child keeps it: it stays masked after the mask is gone.
    graphic.SetOwnedMaterial(std::make_unique<engine::Material>(shader->name()));
}

void SmoothMask::OnLateUpdate() {
    if (!_m_Rect) return;
    for (size_t i = 0; i < m_ChildRectArray.size(); ++i) {
        const engine::RectNode* child = m_ChildRectArray[i].get();
        engine::Graphic* g = m_ChildMaskableGraphicArray[i].get();
        // The references can become empty when a child is destroyed, so they are tested each frame
        // instead of being removed from the lists.
        if (!child || !g || child == _m_Rect) continue;
        if (engine::Material* material = g->customMaterial()) WriteChild(*child, *material);
    }
}

void SmoothMask::WriteChild(const engine::RectNode& child, engine::Material& material) const {
    const float s = m_CanvasRect ? m_CanvasRect->lossyScale().x : 1.0f;
    const engine::Vector3 rootPos = m_CanvasRect ? m_CanvasRect->position() : engine::Vector3();
    const engine::Vector3 mc = WorldCentre(*_m_Rect);
    const engine::Vector3 cc = WorldCentre(child);
    const engine::Vector2 maskSize = _m_Rect->rect().size() * s;
    const engine::Vector2 childUnscaled = child.rect().size();
    const engine::Vector2 childSize = childUnscaled * s;
    // Guards the divisions by the child's size and, as a zero s also makes childSize zero, the
    // later division by s.
    if (childSize.x == 0 || childSize.y == 0) return;
    const float bottom = cc.y - childSize.y / 2;
    const float left = cc.x - childSize.x / 2;
    // Edges are fractions of the child's rectangle, 0 at its bottom or left and 1 at its top or
    // right. With s = 1, a child 100 high and a mask 50 high on the same centre give bottom = -50
    // below that centre, top = 0.75 and bottomN = 0.25. An m_OffsetRect.x of 10 then lowers the
    // top to 0.65, and an m_SmoothRect.x of 5 puts the smooth edge at 0.60. Values outside 0..1
    // mean the mask reaches past the child.
    const float top = (mc.y + maskSize.y / 2 - bottom) / childSize.y;
    const float bottomN = (mc.y - maskSize.y / 2 - bottom) / childSize.y;
    const float leftN = (mc.x - maskSize.x / 2 - left) / childSize.x;
    const float right = (mc.x + maskSize.x / 2 - left) / childSize.x;
    const engine::Vector4 offset{
        top - m_OffsetRect.x / childSize.y, bottomN + m_OffsetRect.y / childSize.y,
        leftN + m_OffsetRect.z / childSize.x, right - m_OffsetRect.w / childSize.x};
    const engine::Vector4 smooth{
        offset.x - m_SmoothRect.x / childSize.y, offset.y + m_SmoothRect.y / childSize.y,
        offset.z + m_SmoothRect.z / childSize.x, offset.w - m_SmoothRect.w / childSize.x};
    material.SetVector("_MaskRect", {top, bottomN, leftN, right});
    material.SetVector("_OffsetRect", offset);
    material.SetVector("_SmoothRect", smooth);
    // Corners in UI units, relative to the UI root.
    const engine::Vector3 rel = (cc - rootPos) / s;
    material.SetVector("_LeftTop",
                       {rel.x - childUnscaled.x / 2, rel.y + childUnscaled.y / 2, 0, 0});
    material.SetVector("_RightBottom",
                       {rel.x + childUnscaled.x / 2, rel.y - childUnscaled.y / 2, 0, 0});
    material.SetFloat("_Type", float(m_EdgeType));
    // Where the corners' frame lies in the world, for shaders that map fragment
    // positions (texts, whose texture coordinates point into the glyph atlas).
    material.SetVector("_UIRoot", {rootPos.x, rootPos.y, s, 0});
}

}  // namespace client
