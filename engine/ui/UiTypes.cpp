#include "engine/ui/UiTypes.h"

#include "engine/ui/controls/ControlTypes.h"

#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/skeleton/SkeletonTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Each table ties the text used in data to an enumerator. The strings are separate from the C++
// names, so renaming an enumerator leaves data valid, while changing a string changes what data
// must say. A new enumerator has no name here until it is added to its table.
void RegisterEnums() {
    using R = TypeRegistry;
    R::RegisterEnum<CanvasRenderMode>(
        {{"Screen", CanvasRenderMode::Screen}, {"World", CanvasRenderMode::World}});
    R::RegisterEnum<Image::Type>({{"Simple", Image::Type::Simple},
                                  {"Sliced", Image::Type::Sliced},
                                  {"Tiled", Image::Type::Tiled},
                                  {"Filled", Image::Type::Filled}});
    // "Horizontal" and "Vertical" appear again under StartAxis. Tables are registered per enum
    // type, so the same word can stand for different enumerators.
    R::RegisterEnum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                        {"Vertical", Image::FillMethod::Vertical},
                                        {"Radial90", Image::FillMethod::Radial90},
                                        {"Radial180", Image::FillMethod::Radial180},
                                        {"Radial360", Image::FillMethod::Radial360}});
    R::RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                 {"UpperCenter", TextAnchor::UpperCenter},
                                 {"UpperRight", TextAnchor::UpperRight},
                                 {"MiddleLeft", TextAnchor::MiddleLeft},
                                 {"MiddleCenter", TextAnchor::MiddleCenter},
                                 {"MiddleRight", TextAnchor::MiddleRight},
                                 {"LowerLeft", TextAnchor::LowerLeft},
                                 {"LowerCenter", TextAnchor::LowerCenter},
                                 {"LowerRight", TextAnchor::LowerRight}});
    // "Overflow" is listed for both wrap modes, and the property's own type tells which one is
    // meant.
    R::RegisterEnum<HorizontalWrapMode>(
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    R::RegisterEnum<VerticalWrapMode>(
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    R::RegisterEnum<FontStyle>({{"Normal", FontStyle::Normal},
                                {"Bold", FontStyle::Bold},
                                {"Italic", FontStyle::Italic},
                                {"BoldAndItalic", FontStyle::BoldAndItalic}});
    // One table serves both horizontalFit and verticalFit of ContentSizeFitter.
    R::RegisterEnum<ContentSizeFitter::FitMode>(
        {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
         {"MinSize", ContentSizeFitter::FitMode::MinSize},
         {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    R::RegisterEnum<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                              {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                              {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                              {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    R::RegisterEnum<GridLayoutGroup::StartAxis>(
        {{"Horizontal", GridLayoutGroup::StartAxis::Horizontal},
         {"Vertical", GridLayoutGroup::StartAxis::Vertical}});
    R::RegisterEnum<GridLayoutGroup::Constraint>(
        {{"Flexible", GridLayoutGroup::Constraint::Flexible},
         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
}

// Covers the types that place and order the UI: rectangles, cameras, canvases and sorting groups.
void RegisterRectsAndCanvas() {
    // Only stored values are listed. Size, rect and the offsets are computed from them, so listing
    // those too would give two ways to write the same state. Each of these setters writes a single
    // field, so the properties can be applied in any order with the same result.
    TypeRegistry::Register<RectNode>("RectNode")
        .Base<Node>()
        .Property("anchorMin", &RectNode::anchorMin, &RectNode::SetAnchorMin)
        .Property("anchorMax", &RectNode::anchorMax, &RectNode::SetAnchorMax)
        .Property("pivot", &RectNode::pivot, &RectNode::SetPivot)
        .Property("anchoredPosition", &RectNode::anchoredPosition, &RectNode::SetAnchoredPosition)
        .Property("sizeDelta", &RectNode::sizeDelta, &RectNode::SetSizeDelta);
    TypeRegistry::Register<Camera>("Camera")
        .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .Property("depth", &Camera::depth, &Camera::SetDepth)
        .Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
        .Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
        .Property("rect", &Camera::rect, &Camera::SetRect);
    // worldCamera refers to another object, so it travels as a Ref<Camera>: the getter wraps the
    // canvas's camera and the setter hands over what get() returns. The other canvas properties
    // are passed by value or reference through the member functions.
    TypeRegistry::Register<Canvas>("Canvas")
        .Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
        .Property(
            "worldCamera", [](const Canvas& c) { return Ref<Camera>(c.worldCamera()); },
            [](Canvas& c, Ref<Camera> cam) { c.SetWorldCamera(cam.get()); })
        .Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
        .Property("referenceResolution", &Canvas::referenceResolution,
                  &Canvas::SetReferenceResolution)
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting);
    TypeRegistry::Register<SortingGroup>("SortingGroup")
        .Property("sortingLayerID", &SortingGroup::sortingLayerID, &SortingGroup::SetSortingLayerID)
        .Property("sortingOrder", &SortingGroup::sortingOrder, &SortingGroup::SetSortingOrder);
}

// Graphic is registered ahead of Image, RawImage and Text, which name it as their base, and Shadow
// ahead of Outline. Keep a base above its derived types when adding to this list.
void RegisterGraphics() {
    // The shared properties are declared once here, and the derived types refer to them through
    // Base<Graphic>() instead of repeating them. The material property reads customMaterial() and
    // writes through SetMaterial.
    TypeRegistry::Register<Graphic>("Graphic")
        .Property("color", &Graphic::color, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
        .Property("maskable", &Graphic::maskable, &Graphic::SetMaskable)
        .Property(
            "material", [](const Graphic& g) { return Ref<Material>(g.customMaterial()); },
            [](Graphic& g, Ref<Material> m) { g.SetMaterial(m.get()); });
    // The sprite is a Ref to one of the asset kinds registered in RegisterUiTypes. The type and
    // fillMethod properties use the enum tables above.
    TypeRegistry::Register<Image>("Image")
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
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
    TypeRegistry::Register<RawImage>("RawImage")
        .Base<Graphic>()
        .Property(
            "texture", [](const RawImage& i) { return Ref<Texture>(i.texture()); },
            [](RawImage& i, Ref<Texture> t) { i.SetTexture(t.get()); })
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUVRect);
    // The font is not among the properties; it is set in code through SetFont, and a null font
    // means the built-in face. The text setter takes its string by value and moves it on, which
    // saves a copy. These setters compare before they write, so applying an unchanged value does
    // not mark the text dirty.
    TypeRegistry::Register<Text>("Text")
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
        .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize);
    TypeRegistry::Register<Mask>("Mask").Property("showMaskGraphic", &Mask::showMaskGraphic,
                                                  &Mask::SetShowMaskGraphic);
    // Registered by name alone, with no properties attached here.
    TypeRegistry::Register<RectMask2D>("RectMask2D");
    TypeRegistry::Register<Shadow>("Shadow")
        .Property("effectColor", &Shadow::effectColor, &Shadow::SetEffectColor)
        .Property("effectDistance", &Shadow::effectDistance, &Shadow::SetEffectDistance)
        .Property("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::SetUseGraphicAlpha);
    // Outline adds no fields to Shadow, only a different ModifyMesh, so naming the base is enough
    // to describe it.
    TypeRegistry::Register<Outline>("Outline").Base<Shadow>();
}

// Adds the properties that the line groups and the grid have in common. The builder comes in by
// reference, so callers keep it in a named variable and go on adding to it afterwards. G must
// offer padding, SetPadding, childAlignment and SetChildAlignment.
template <class G>
void PaddingAndAlignment(TypeBuilder<G>& b) {
    // Makes one integer property out of one field of RectOffset. The outer lambda may hold b by
    // reference because it is called only within this function. The inner ones copy the member
    // pointer, since a reference to it would dangle once side returns.
    auto side = [&b](const char* name, int RectOffset::*member) {
        b.Property(
            name, [member](const G& g) { return g.padding().*member; },
            [member](G& g, int v) {
                // SetPadding takes the whole struct, so the other three sides are read first and
                // written back unchanged. With left 4, right 4, top 2 and bottom 2, setting
                // paddingLeft to 10 gives 10, 4, 2, 2. The four sides can therefore be set one at
                // a time and in any order.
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

// Registers a layout group that arranges children in a line. G cannot be deduced from the name, so
// callers spell it out, and the name has to be kept in step with it by hand.
template <class G>
void LineGroup(const char* name) {
    auto b = TypeRegistry::Register<G>(name);
    PaddingAndAlignment(b);
    b.Property("spacing", &G::spacing, &G::SetSpacing)
        .Property("childControlWidth", &G::childControlWidth, &G::SetChildControlWidth)
        .Property("childControlHeight", &G::childControlHeight, &G::SetChildControlHeight)
        .Property("childForceExpandWidth", &G::childForceExpandWidth, &G::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &G::childForceExpandHeight,
                  &G::SetChildForceExpandHeight);
}

// The grid shares only padding and alignment with the line groups, so it is built here step by
// step instead of through LineGroup.
void RegisterLayout() {
    LineGroup<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LineGroup<VerticalLayoutGroup>("VerticalLayoutGroup");
    auto grid = TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    PaddingAndAlignment(grid);
    // startCorner, startAxis and constraint each use an enum nested in GridLayoutGroup, and all
    // three have tables in RegisterEnums.
    grid.Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
        .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::SetStartCorner)
        .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::SetStartAxis)
        .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::SetConstraint)
        .Property("constraintCount", &GridLayoutGroup::constraintCount,
                  &GridLayoutGroup::SetConstraintCount);
    // Every property here is a plain getter and setter pair, so any checking of values is left to
    // the setters of LayoutElement.
    TypeRegistry::Register<LayoutElement>("LayoutElement")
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
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit,
                  &ContentSizeFitter::SetHorizontalFit)
        .Property("verticalFit", &ContentSizeFitter::verticalFit,
                  &ContentSizeFitter::SetVerticalFit);
}

}  // namespace

void RegisterUiTypes() {
    TypeRegistry::RegisterAssetType<Texture>("Texture");
    TypeRegistry::RegisterAssetType<Sprite>("Sprite");
    TypeRegistry::RegisterAssetType<Material>("Material");
    RegisterEnums();
    RegisterRectsAndCanvas();
    RegisterGraphics();
    RegisterLayout();
    RegisterControlTypes();
    RegisterSkeletonTypes();
}

}  // namespace engine
