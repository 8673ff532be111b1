#include "engine/render/Module.h"

#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingGroup.h"

namespace engine {

namespace {

using reflect::Class;
using reflect::Use;

void Describe() {
    reflect::Enum<CameraClearFlags>("CameraClearFlags",
                                    {{"SolidColor", CameraClearFlags::SolidColor},
                                     {"Depth", CameraClearFlags::Depth},
                                     {"Nothing", CameraClearFlags::Nothing}},
                                    Use::Saved);
    reflect::Enum<TransparencySortMode>("TransparencySortMode",
                                        {{"Default", TransparencySortMode::Default},
                                         {"Perspective", TransparencySortMode::Perspective},
                                         {"Orthographic", TransparencySortMode::Orthographic},
                                         {"CustomAxis", TransparencySortMode::CustomAxis}},
                                        Use::Both);
    Class<Camera, Use::Both>("Camera")
        .Base<Behaviour>()
        .Property<Use::Saved>("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .Property<Use::Saved>("orthographicSize", &Camera::orthographicSize,
                              &Camera::SetOrthographicSize)
        .Property<Use::Saved>("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Property<Use::Saved>("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .Property<Use::Saved>("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .Property<Use::Saved>("depth", &Camera::depth, &Camera::SetDepth)
        .Property<Use::Saved>("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
        .Property<Use::Saved>("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags)
        .Property("transparencySortMode", &Camera::transparencySortMode,
                  &Camera::SetTransparencySortMode)
        .Property<Use::Saved>("backgroundColor", &Camera::backgroundColor,
                              &Camera::SetBackgroundColor)
        .Property<Use::Saved>("rect", &Camera::rect, &Camera::SetRect)
        .Property<Use::Scripted>(
            "targetTexture", &Camera::targetTexture,
            [](Camera& c, RenderTexture* texture) { c.SetTargetTexture(texture); });
    reflect::Enum<RenderTextureFormat>("RenderTextureFormat",
                                       {{"RGBA8", RenderTextureFormat::RGBA8},
                                        {"RGB565", RenderTextureFormat::RGB565},
                                        {"RGBAHalf", RenderTextureFormat::RGBAHalf}},
                                       Use::Scripted);
    reflect::AssetType<RenderTexture>("RenderTexture");
    Class<RenderTexture>("RenderTexture")
        .Property("width", [](const RenderTexture& t) { return t.width(); })
        .Property("height", [](const RenderTexture& t) { return t.height(); })
        .Property("format", &RenderTexture::format)
        .Property("depth", &RenderTexture::depthBits);
    Class<SortingGroup, Use::Saved>("SortingGroup")
        .Property("sortingLayerID", &SortingGroup::sortingLayerID, &SortingGroup::SetSortingLayerID)
        .Property("sortingOrder", &SortingGroup::sortingOrder, &SortingGroup::SetSortingOrder);
}

}  // namespace

reflect::Module RenderModule() {
    return {.name = "render", .describe = &Describe};
}

}  // namespace engine
