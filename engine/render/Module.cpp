/*
 * Describes the cameras, render textures, sorting groups, renderers and projector to the
 * reflection layer, which serves both documents and scripts. RenderModule hands out a pointer to
 * Describe; installing the module runs it, and it ends by calling DescribeRenderers. The Use given
 * to a class, enumeration or member decides which side sees it, so an enumeration's Use has to
 * cover that of the members typed with it.
 */
#include "engine/render/Module.h"

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

using reflect::Class;
using reflect::Use;

// The base's members on each concrete renderer: the base itself is for
// scripts only, so documents see them through the concrete class.
template <class T, Use U>
Class<T, U>& RendererMembers(Class<T, U>& c) {
    // These entries are Saved because scripts already reach the same members through the base
    // named here. The material passes as a Ref on the document side and is unwrapped to the raw
    // pointer that SetSharedMaterial takes. The parameter is an lvalue reference, which is why
    // callers keep the description in a local variable first; returning it lets them chain the
    // members of their own class.
    return c.template Base<RendererComponent>()
        .template Property<Use::Saved>(
            "sharedMaterial", [](const T& r) { return Ref<Material>(r.sharedMaterial()); },
            [](T& r, Ref<Material> m) { r.SetSharedMaterial(m.get()); })
        .template Property<Use::Saved>("sortingLayerID", &T::sortingLayerID, &T::SetSortingLayerID)
        .template Property<Use::Saved>("sortingOrder", &T::sortingOrder, &T::SetSortingOrder)
        .template Property<Use::Saved>("lightmapIndex", &T::lightmapIndex, &T::SetLightmapIndex)
        .template Property<Use::Saved>("lightmapScaleOffset", &T::lightmapScaleOffset,
                                       &T::SetLightmapScaleOffset);
}

// Describes the common base once for scripts, then each concrete renderer with the saved copy of
// the base's members. A property added to the base for both sides needs an entry here and another
// in RendererMembers.
void DescribeRenderers() {
    // The registered name is "Renderer", not the C++ class name. The material entry has no setter,
    // and its getter needs a mutable renderer because it goes through EditMaterial, while
    // sharedMaterial reads and replaces the assigned material itself.
    Class<RendererComponent>("Renderer")
        .Base<Behaviour>()
        .Property("sortingLayerID", &RendererComponent::sortingLayerID,
                  &RendererComponent::SetSortingLayerID)
        .Property("sortingOrder", &RendererComponent::sortingOrder,
                  &RendererComponent::SetSortingOrder)
        .Property("lightmapIndex", &RendererComponent::lightmapIndex,
                  &RendererComponent::SetLightmapIndex)
        .Property("sharedMaterial", &RendererComponent::sharedMaterial,
                  &RendererComponent::SetSharedMaterial)
        .Property("material", [](RendererComponent& r) { return &r.EditMaterial(); });

    auto sprite = Class<SpriteRenderer, Use::Both>("SpriteRenderer");
    // Base members come first, then the sprite's own. The sprite follows the pattern of
    // sharedMaterial: a Ref outside, a raw pointer for the setter.
    RendererMembers(sprite)
        .Property(
            "sprite", [](const SpriteRenderer& r) { return Ref<Sprite>(r.sprite()); },
            [](SpriteRenderer& r, Ref<Sprite> s) { r.SetSprite(s.get()); })
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX);
    // Described for documents and without members, so the mesh it holds is not set through this
    // description.
    Class<MeshFilter, Use::Saved>("MeshFilter");
    auto mesh = Class<MeshRenderer, Use::Both>("MeshRenderer");
    RendererMembers(mesh);
    // Although the C++ class derives from MeshRenderer, its described base is RendererComponent,
    // as for every class passed through RendererMembers.
    auto skinned = Class<SkinnedMeshRenderer, Use::Both>("SkinnedMeshRenderer");
    RendererMembers(skinned);

    auto line = Class<LineRenderer, Use::Both>("LineRenderer");
    // Fields bind the public data members directly, so no setter runs when one changes. The number
    // of points is for scripts only and has to be raised before points are written: after a count
    // of 3, SetPosition accepts indices 0 to 2 and ignores 3.
    RendererMembers(line)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Property<Use::Scripted>("positionCount", &LineRenderer::positionCount,
                                 &LineRenderer::SetPositionCount)
        .Method("GetPosition", &LineRenderer::GetPosition)
        .Method("SetPosition", &LineRenderer::SetPosition);
    auto trail = Class<TrailRenderer, Use::Both>("TrailRenderer");
    // The trail is tuned through fields as the line is, but its points have no entry; Clear is the
    // one method offered.
    RendererMembers(trail)
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Method("Clear", &TrailRenderer::Clear);

    // Both particle enumerations are Saved only, in step with shape and simulationSpace, the two
    // fields below that use them. Offering those fields to scripts means widening the enumerations
    // too.
    reflect::Enum<ParticleShape>(
        "ParticleShape", {{"Point", ParticleShape::Point}, {"Sphere", ParticleShape::Sphere}},
        Use::Saved);
    reflect::Enum<ParticleSpace>("ParticleSpace",
                                 {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}},
                                 Use::Saved);
    auto particles = Class<ParticleSystem, Use::Both>("ParticleSystem");
    // The particle count and the playing state have no setter, so scripts change them through the
    // methods. OnCreate copies playOnAwake into the playing state, so a system that already exists
    // is started with Play.
    RendererMembers(particles)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field<Use::Saved>("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field<Use::Saved>("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Property("particleCount", &ParticleSystem::particleCount)
        .Property("isPlaying", &ParticleSystem::isPlaying)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);

    // A projector is described as a plain Behaviour, not a renderer, so it gets no sorting or
    // lightmap entries and brings its own material property.
    Class<Projector, Use::Both>("Projector")
        .Base<Behaviour>()
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Property(
            "material", [](const Projector& p) { return Ref<Material>(p.material()); },
            [](Projector& p, Ref<Material> m) { p.SetMaterial(m.get()); });
}

// A second install runs this again to refresh the descriptions, so it must stay repeatable and do
// nothing but describe.
void Describe() {
    reflect::Enum<CameraClearFlags>("CameraClearFlags",
                                    {{"SolidColor", CameraClearFlags::SolidColor},
                                     {"Depth", CameraClearFlags::Depth},
                                     {"Nothing", CameraClearFlags::Nothing}},
                                    Use::Saved);
    // Both, unlike the clear flags above, because the camera's transparencySortMode is not
    // narrowed to documents as clearFlags is.
    reflect::Enum<TransparencySortMode>("TransparencySortMode",
                                        {{"Default", TransparencySortMode::Default},
                                         {"Perspective", TransparencySortMode::Perspective},
                                         {"Orthographic", TransparencySortMode::Orthographic},
                                         {"CustomAxis", TransparencySortMode::CustomAxis}},
                                        Use::Both);
    // Most entries are narrowed to Saved; the exceptions are transparencySortMode and the
    // script-only targetTexture. The aspect and projection overrides and allowHDR have no entry.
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
    // Scripts alone need these names: they read them from the format property of the RenderTexture
    // class below.
    reflect::Enum<RenderTextureFormat>("RenderTextureFormat",
                                       {{"RGBA8", RenderTextureFormat::RGBA8},
                                        {"RGB565", RenderTextureFormat::RGB565},
                                        {"RGBAHalf", RenderTextureFormat::RGBAHalf}},
                                       Use::Scripted);
    reflect::AssetType<RenderTexture>("RenderTexture");
    // None of the four properties has a setter, so a texture's size and format are fixed as far as
    // scripts go. Here depth means the depth bits, whereas on a camera it is the drawing order.
    Class<RenderTexture>("RenderTexture")
        .Property("width", [](const RenderTexture& t) { return t.width(); })
        .Property("height", [](const RenderTexture& t) { return t.height(); })
        .Property("format", &RenderTexture::format)
        .Property("depth", &RenderTexture::depthBits);
    Class<SortingGroup, Use::Saved>("SortingGroup")
        .Property("sortingLayerID", &SortingGroup::sortingLayerID, &SortingGroup::SetSortingLayerID)
        .Property("sortingOrder", &SortingGroup::sortingOrder, &SortingGroup::SetSortingOrder);
    // The place of this call does not decide which classes a machine binds first; OpenScripts puts
    // bases ahead by itself.
    DescribeRenderers();
}

}  // namespace

reflect::Module RenderModule() {
    // The scenes and script parts stay null, which Module allows. The name is what a caller lists
    // to open this module alone.
    return {.name = "render", .describe = &Describe};
}

}  // namespace engine
