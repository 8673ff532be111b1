/*
 * Describes the UI types to the reflection system: enums, rectangles and canvas, graphics, then
 * layout components. UiModule returns a module record whose describe callback is Describe, and
 * that runs the four groups in order. Properties are mostly bound straight to the C++ getters and
 * setters, so a write through reflection has the same effects as a call in code, such as marking a
 * graphic dirty. Small lambdas step in where the two sides differ, for instance to turn a Ref into
 * the raw pointer a setter takes. Derived classes name their base and list just what they add, so
 * a base is described before the classes built on it.
 */
#include "engine/ui/Module.h"

#include "engine/assets/Material.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using reflect::Class;
using reflect::Use;

// Enums that stand on their own in the namespace. Those nested in a class, such as Image::Type,
// are registered on that class's description instead. Each value is paired with its name by hand,
// so a value added to the C++ enum also needs an entry here to be known by name.
void DescribeEnums() {
    reflect::Enum<CanvasRenderMode>(
        "CanvasRenderMode",
        {{"Screen", CanvasRenderMode::Screen}, {"World", CanvasRenderMode::World}}, Use::Saved);
    // Also the type of childAlignment on the layout groups, described further down.
    reflect::Enum<TextAnchor>("TextAnchor",
                              {{"UpperLeft", TextAnchor::UpperLeft},
                               {"UpperCenter", TextAnchor::UpperCenter},
                               {"UpperRight", TextAnchor::UpperRight},
                               {"MiddleLeft", TextAnchor::MiddleLeft},
                               {"MiddleCenter", TextAnchor::MiddleCenter},
                               {"MiddleRight", TextAnchor::MiddleRight},
                               {"LowerLeft", TextAnchor::LowerLeft},
                               {"LowerCenter", TextAnchor::LowerCenter},
                               {"LowerRight", TextAnchor::LowerRight}},
                              Use::Saved);
    reflect::Enum<HorizontalWrapMode>(
        "HorizontalWrapMode",
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}},
        Use::Saved);
    reflect::Enum<VerticalWrapMode>(
        "VerticalWrapMode",
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}},
        Use::Saved);
    reflect::Enum<FontStyle>("FontStyle",
                             {{"Normal", FontStyle::Normal},
                              {"Bold", FontStyle::Bold},
                              {"Italic", FontStyle::Italic},
                              {"BoldAndItalic", FontStyle::BoldAndItalic}},
                             Use::Saved);
}

// The rect properties have a getter and no setter, because the rectangle is read through rect()
// and not assigned. To change it, write the anchors, pivot, anchoredPosition or sizeDelta, or call
// SetSizeWithCurrentAnchors.
void DescribeRectsAndCanvas() {
    Class<RectNode, Use::Both>("RectNode")
        .Base<Node>()
        .Property("anchorMin", &RectNode::anchorMin, &RectNode::SetAnchorMin)
        .Property("anchorMax", &RectNode::anchorMax, &RectNode::SetAnchorMax)
        .Property("pivot", &RectNode::pivot, &RectNode::SetPivot)
        .Property("anchoredPosition", &RectNode::anchoredPosition, &RectNode::SetAnchoredPosition)
        .Property("sizeDelta", &RectNode::sizeDelta, &RectNode::SetSizeDelta)
        .Property("rect", [](const RectNode& r) { return r.rect(); })
        .Property("rectSize", [](const RectNode& r) { return r.rect().size(); })
        .Property("rectPosition", [](const RectNode& r) { return r.rect().position(); })
        .Method("SetSizeWithCurrentAnchors", [](RectNode& r, int axis, float size) {
            // The axis arrives as a plain int: 0 is horizontal and every other value is vertical,
            // so 1, 2 and -1 all set the height. Nothing is rejected.
            r.SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
        });
    // LayoutRebuilder has static functions and no state, so it is described through Statics rather
    // than as a class with instances. Both lambdas hand the pointer on as it comes, null included.
    Class<reflect::Statics<LayoutRebuilder>>("LayoutRebuilder")
        .Static("ForceRebuildLayoutImmediate",
                [](RectNode* rect) { LayoutRebuilder::ForceRebuildLayoutImmediate(rect); })
        .Static("MarkLayoutForRebuild",
                [](RectNode* rect) { LayoutRebuilder::MarkLayoutForRebuild(rect); });
    // The class is registered with Use::Both, but each property narrows itself to Use::Saved; a
    // new property needs the same argument to be treated like its neighbours. worldCamera goes
    // through lambdas because the C++ side deals in raw pointers while the property holds a
    // Ref<Camera>.
    Class<Canvas, Use::Both>("Canvas")
        .Base<Behaviour>()
        .Property<Use::Saved>("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
        .Property<Use::Saved>(
            "worldCamera", [](const Canvas& c) { return Ref<Camera>(c.worldCamera()); },
            [](Canvas& c, Ref<Camera> cam) { c.SetWorldCamera(cam.get()); })
        .Property<Use::Saved>("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
        .Property<Use::Saved>("referenceResolution", &Canvas::referenceResolution,
                              &Canvas::SetReferenceResolution)
        .Property<Use::Saved>("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Property<Use::Saved>("overrideSorting", &Canvas::overrideSorting,
                              &Canvas::SetOverrideSorting);
}

void DescribeGraphics() {
    // Comes before Image, RawImage and Text, which name it as their base and so do not repeat
    // colour, material and the other shared members. The material property reads customMaterial()
    // and not material(): a graphic on the shared default reads as empty instead of exposing the
    // shared object, and writing an empty Ref goes back to that default. Of the methods,
    // SetMaterialDirty just raises a flag, while the other two can also queue a rebuild.
    Class<Graphic, Use::Both>("Graphic")
        .Base<Behaviour>()
        .Property("color", &Graphic::color, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
        .Property("maskable", &Graphic::maskable, &Graphic::SetMaskable)
        .Property(
            "material", [](const Graphic& g) { return Ref<Material>(g.customMaterial()); },
            [](Graphic& g, Ref<Material> m) { g.SetMaterial(m.get()); })
        .Method("SetAllDirty", &Graphic::SetAllDirty)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Method("SetMaterialDirty", &Graphic::SetMaterialDirty);
    // Values may read back differently from what was written: SetFillAmount clamps, so 1.5 reads
    // as 1. fillOrigin is a plain int rather than an enum because its meaning depends on
    // fillMethod: 1 is the right edge for Horizontal but the top edge for Vertical.
    Class<Image, Use::Both>("Image")
        .Enum<Image::FillMethod>("FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                {"Vertical", Image::FillMethod::Vertical},
                                                {"Radial90", Image::FillMethod::Radial90},
                                                {"Radial180", Image::FillMethod::Radial180},
                                                {"Radial360", Image::FillMethod::Radial360}})
        .Enum<Image::Type>("Type", {{"Simple", Image::Type::Simple},
                                    {"Sliced", Image::Type::Sliced},
                                    {"Tiled", Image::Type::Tiled},
                                    {"Filled", Image::Type::Filled}})
        .Base<Graphic>()
        .Property(
            "sprite", [](const Image& i) { return Ref<Sprite>(i.sprite()); },
            [](Image& i, Ref<Sprite> s) { i.SetSprite(s.get()); })
        .Property("type", &Image::type, &Image::SetType)
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
    // The texture is held as the base type Texture, not Texture2D, so the property is not tied to
    // one kind of texture.
    Class<RawImage, Use::Both>("RawImage")
        .Base<Graphic>()
        .Property(
            "texture", [](const RawImage& i) { return Ref<Texture>(i.texture()); },
            [](RawImage& i, Ref<Texture> t) { i.SetTexture(t.get()); })
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUVRect)
        .Method("SetNativeSize", &RawImage::SetNativeSize);
    // The text setter takes its string by value and moves it into SetText, which saves a copy.
    // preferredWidth and preferredHeight have no setter, as they are results and not settings.
    Class<Text, Use::Both>("Text")
        .Base<Graphic>()
        .Property("text", &Text::text, [](Text& t, std::string s) { t.SetText(std::move(s)); })
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
        .Property("alignment", &Text::alignment, &Text::SetAlignment)
        .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
        .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow)
        .Property("resizeTextForBestFit", &Text::resizeTextForBestFit,
                  &Text::SetResizeTextForBestFit)
        .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
        .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize)
        .Property("preferredWidth", &Text::preferredWidth)
        .Property("preferredHeight", &Text::preferredHeight);
    Class<Mask, Use::Saved>("Mask").Property("showMaskGraphic", &Mask::showMaskGraphic,
                                             &Mask::SetShowMaskGraphic);
    // Has no settings of its own, so the name alone is registered.
    Class<RectMask2D, Use::Saved>("RectMask2D");
    Class<Shadow, Use::Both>("Shadow")
        .Base<Behaviour>()
        .Property("effectColor", &Shadow::effectColor, &Shadow::SetEffectColor)
        .Property("effectDistance", &Shadow::effectDistance, &Shadow::SetEffectDistance)
        .Property("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::SetUseGraphicAlpha);
    // Adds no properties; effectColor, effectDistance and useGraphicAlpha come through
    // Base<Shadow>, which is why Shadow is described just before it.
    Class<Outline, Use::Saved>("Outline").Base<Shadow>();
}

// Adds the settings the layout groups have in common. LayoutGroup itself is not registered as a
// class, so each concrete group gets them on its own description. Padding is offered as four
// separate ints instead of one RectOffset.
template <class G, Use U>
void PaddingAndAlignment(Class<G, U>& b) {
    // The outer lambda may hold b by reference because it is used only during this call. The
    // accessors it registers can run after the call has returned, so they capture just the member
    // pointer, by value.
    auto side = [&b](const char* name, int RectOffset::*member) {
        b.Property(
            name, [member](const G& g) { return g.padding().*member; },
            [member](G& g, int v) {
                // Changes one side on a copy and passes the whole padding to SetPadding, which
                // compares it with the old one and marks the layout dirty only on a difference.
                // With left 4, right 4, top 2 and bottom 2, writing 10 to paddingLeft sets 10, 4,
                // 2, 2; writing 4 changes nothing and starts no layout. Writing through a
                // reference to the stored padding would skip that mark.
                RectOffset p = g.padding();
                p.*member = v;
                g.SetPadding(p);
            });
    };
    side("paddingLeft", &RectOffset::left);
    side("paddingRight", &RectOffset::right);
    side("paddingTop", &RectOffset::top);
    side("paddingBottom", &RectOffset::bottom);
    b.Property("childAlignment", &G::childAlignment, &G::SetChildAlignment);
}

// One description serves the horizontal and the vertical group, since both offer the same members.
// G must have every getter and setter named here, or the instantiation does not compile. The name
// is passed in because it cannot be had from the template argument.
template <class G>
void LineGroup(const char* name) {
    // A named variable, because PaddingAndAlignment takes a non-const reference, which a temporary
    // cannot bind to.
    Class<G, Use::Both> b(name);
    PaddingAndAlignment(b);
    b.Property("spacing", &G::spacing, &G::SetSpacing)
        .Property("childControlWidth", &G::childControlWidth, &G::SetChildControlWidth)
        .Property("childControlHeight", &G::childControlHeight, &G::SetChildControlHeight)
        .Property("childForceExpandWidth", &G::childForceExpandWidth, &G::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &G::childForceExpandHeight,
                  &G::SetChildForceExpandHeight);
}

void DescribeLayout() {
    // A plain value type: it can be constructed empty, with all sides 0, and its sides are open
    // fields. horizontal and vertical are sums worked out on reading, so left 3 and right 5 give
    // horizontal 8, and they cannot be written.
    Class<RectOffset>("RectOffset")
        .Constructor<>()
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom)
        .Property("horizontal", &RectOffset::horizontal)
        .Property("vertical", &RectOffset::vertical);
    LineGroup<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LineGroup<VerticalLayoutGroup>("VerticalLayoutGroup");
    // Kept in a variable for the same reason as in LineGroup. The three nested enums are
    // registered on it ahead of the startCorner, startAxis and constraint properties that use
    // them.
    Class<GridLayoutGroup, Use::Both> grid("GridLayoutGroup");
    grid.Enum<GridLayoutGroup::Constraint>(
        "Constraint", {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                       {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                       {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    grid.Enum<GridLayoutGroup::StartAxis>("StartAxis",
                                          {{"Horizontal", GridLayoutGroup::StartAxis::Horizontal},
                                           {"Vertical", GridLayoutGroup::StartAxis::Vertical}});
    grid.Enum<GridLayoutGroup::Corner>("Corner",
                                       {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                        {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                        {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                        {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    PaddingAndAlignment(grid);
    grid.Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
        .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::SetStartCorner)
        .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::SetStartAxis)
        .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::SetConstraint)
        .Property("constraintCount", &GridLayoutGroup::constraintCount,
                  &GridLayoutGroup::SetConstraintCount);
    // The names follow the ILayoutElement queries, with ignoreLayout from ILayoutIgnorer added.
    // Here they are settings that can be written, layoutPriority included.
    Class<LayoutElement, Use::Saved>("LayoutElement")
        .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
        .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
        .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
        .Property("preferredWidth", &LayoutElement::preferredWidth,
                  &LayoutElement::SetPreferredWidth)
        .Property("preferredHeight", &LayoutElement::preferredHeight,
                  &LayoutElement::SetPreferredHeight)
        .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Property("flexibleHeight", &LayoutElement::flexibleHeight,
                  &LayoutElement::SetFlexibleHeight)
        .Property("layoutPriority", &LayoutElement::layoutPriority,
                  &LayoutElement::SetLayoutPriority);
    // Each axis has its own mode, and both share the nested FitMode enum, so width and height can
    // be fitted independently.
    Class<ContentSizeFitter, Use::Saved>("ContentSizeFitter")
        .Enum<ContentSizeFitter::FitMode>(
            "FitMode", {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                        {"MinSize", ContentSizeFitter::FitMode::MinSize},
                        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}})
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit,
                  &ContentSizeFitter::SetHorizontalFit)
        .Property("verticalFit", &ContentSizeFitter::verticalFit,
                  &ContentSizeFitter::SetVerticalFit);
}

// Enums go first, so that they are described before the classes with properties of those types,
// such as childAlignment. A new group of types has to be called from here to be registered.
void Describe() {
    DescribeEnums();
    DescribeRectsAndCanvas();
    DescribeGraphics();
    DescribeLayout();
}

}  // namespace

// Registers nothing by itself: the types are described when the describe callback is called.
// Describe has internal linkage, so this pointer is how other code reaches it.
reflect::Module UiModule() {
    return {.name = "ui", .describe = &Describe};
}

}  // namespace engine
