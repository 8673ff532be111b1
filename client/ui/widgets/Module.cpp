/*
 * Describes the widget classes to the engine's reflection: which members belong to saved data,
 * which ones scripts can reach, and under what names. WidgetsModule is the way in. It returns a
 * module name and a callback, and the descriptions are made when that callback runs, by one
 * Describe function per family of widgets. Each of these builds Class objects and adds members to
 * them by chained calls. Where a plain member would not do, a lambda adapts it: to fill in default
 * arguments, convert types, guard a null pointer or mark a mesh for rebuilding after a change.
 */
#include "client/ui/widgets/Module.h"

#include "client/resources/ResModuleUtility.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/ArcContent.h"
#include "client/ui/widgets/BoldEx.h"
#include "client/ui/widgets/CharSpacing.h"
#include "client/ui/widgets/ClickEffect.h"
#include "client/ui/widgets/GradientColor.h"
#include "client/ui/widgets/GroupGrayHelper.h"
#include "client/ui/widgets/OrvRichText.h"
#include "client/ui/widgets/OutLineEx.h"
#include "client/ui/widgets/SmoothMask.h"
#include "client/ui/widgets/UIAmplitude.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/widgets/UICircleView.h"
#include "client/ui/widgets/UIDropdown.h"
#include "client/ui/widgets/UIFillMoveText.h"
#include "client/ui/widgets/UIGridLayoutGroup.h"
#include "client/ui/widgets/UIImageExtend.h"
#include "client/ui/widgets/UIInputField.h"
#include "client/ui/widgets/UILoopListView.h"
#include "client/ui/widgets/UIPageView.h"
#include "client/ui/widgets/UIProgress.h"
#include "client/ui/widgets/UIRawImage.h"
#include "client/ui/widgets/UIRaycast.h"
#include "client/ui/widgets/UIRichText.h"
#include "client/ui/widgets/UIScrollSlider.h"
#include "client/ui/widgets/UIScrollText.h"
#include "client/ui/widgets/UIScrollView.h"
#include "client/ui/widgets/UIScrollViewScale.h"
#include "client/ui/widgets/UIScrollbar.h"
#include "client/ui/widgets/UISlider.h"
#include "client/ui/widgets/UIStampTimer.h"
#include "client/ui/widgets/UISwitchMat.h"
#include "client/ui/widgets/UITextSpacing.h"
#include "client/ui/widgets/UITimeCountDown.h"
#include "client/ui/widgets/UITimer.h"
#include "client/ui/widgets/UIToggle.h"
#include "client/ui/widgets/UITypeWriter.h"
#include "client/ui/widgets/UIWrapContent.h"
#include "client/ui/widgets/UIWrapVarContent.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/lua/Reference.h"
#include "engine/reflect/Class.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/text/Utf8.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Use;

// The quoted names here and below are what saved data and scripts go by, while the member pointers
// tie them to the C++ side. Renaming a C++ member therefore needs a new pointer but the same
// string, odd spelling included.
void DescribeScrollViews() {
    engine::reflect::Enum<ItemAlignTo>(
        "ItemAlignTo", {{"None", ItemAlignTo::None}, {"Target", ItemAlignTo::Target}});
    // Use::Both on the class covers its plain Field entries, which are both saved and open to
    // scripts. A Use given on one Field narrows that entry alone: closingVelocity is for scripts
    // and stays out of the saved data. The same pattern holds for the classes further down.
    Class<UIScrollView, Use::Both>("UIScrollView")
        .Base<engine::ScrollRect>()
        .Field("uiMod", &UIScrollView::uiMod)
        .Field("controlID", &UIScrollView::controlID)
        .Field("dragEventOn", &UIScrollView::dragEventOn)
        .Field("constractDragOnFit", &UIScrollView::constractDragOnFit)
        .Field("alignTo", &UIScrollView::alignTo)
        .Field("alignTarget", &UIScrollView::alignTarget)
        .Field<Use::Scripted>("closingVelocity", &UIScrollView::closingVelocity)
        .Method("SetContentPos", &UIScrollView::SetContentPos)
        .Method("SetAlignItemIndex", &UIScrollView::SetAlignItemIndex)
        .Method("SetForceClamp", &UIScrollView::SetForceClamp)
        .Method("IsCanDrag", &UIScrollView::IsCanDrag)
        .Method("OnBeginDrag", &UIScrollView::OnBeginDrag)
        .Method("OnDrag", &UIScrollView::OnDrag)
        .Method("OnEndDrag", &UIScrollView::OnEndDrag);
    // Lists only what this class adds; uiMod, controlID, the drag methods and the rest come
    // through the UIScrollView base, which is described just above.
    Class<UIScrollViewScale, Use::Both>("UIScrollViewScale")
        .Base<UIScrollView>()
        .Field("currentScale", &UIScrollViewScale::currentScale)
        .Field("otherScale", &UIScrollViewScale::otherScale)
        .Field("pageRatio", &UIScrollViewScale::pageRatio)
        .Field("hasBackAnim", &UIScrollViewScale::hasBackAnim)
        .Field("backSpeed", &UIScrollViewScale::backSpeed)
        .Method("SetCurrItemIndex", &UIScrollViewScale::SetCurrItemIndex);
    // In spite of the close name this is a plain Behaviour and not a kind of UIScrollView, so it
    // has to list uiMod and controlID for itself.
    Class<UIScrollViewScaler, Use::Both>("UIScrollViewScaler")
        .Base<engine::Behaviour>()
        .Field("uiMod", &UIScrollViewScaler::uiMod)
        .Field("controlID", &UIScrollViewScaler::controlID)
        .Field("scrollView", &UIScrollViewScaler::scrollView)
        .Field("scaleFactor", &UIScrollViewScaler::scaleFactor)
        .Field("_zoomLower", &UIScrollViewScaler::_zoomLower)
        .Field("_zoomUpper", &UIScrollViewScaler::_zoomUpper);
}

void DescribeLists() {
    // A pointer to a member function carries no default arguments. The two lambdas make the
    // shorter calls SetDataNum(5) and SetDataNum(5, true) possible by letting C++ fill in the
    // rest, and the third entry takes the full parameter list. If a parameter is added to
    // SetDataNum, these three entries have to be looked at together. _renderItems is saved only,
    // so scripts cannot replace it.
    Class<UIWrapContent, Use::Both>("UIWrapContent")
        .Base<engine::Behaviour>()
        .Field<Use::Saved>("_renderItems", &UIWrapContent::_renderItems)
        .Method("SetDataNum", [](UIWrapContent& w, int n) { w.SetDataNum(n); })
        .Method("SetDataNum", [](UIWrapContent& w, int n, bool re) { w.SetDataNum(n, re); })
        .Method("SetDataNum", &UIWrapContent::SetDataNum)
        .Method("InitItemSpace", &UIWrapContent::InitItemSpace)
        .Method("UpdateAllShowItem", &UIWrapContent::UpdateAllShowItem)
        .Method("DestroyOldItem", &UIWrapContent::DestroyOldItem)
        .Method("UpdatePadding", &UIWrapContent::UpdatePadding)
        .Property("InitPadding",
                  [](const UIWrapContent& w) -> std::optional<engine::RectOffset> {
                      // The written-out return type hands over an optional by value and not a
                      // reference into the widget. There is no setter beside it, so InitPadding
                      // can be read by scripts but not assigned.
                      return w.InitPadding();
                  })
        .Property("Space", &UIWrapContent::Space);
    // All five fields are saved only. Of this class's own members, scripts therefore reach just
    // the six methods, and changes to the entries and the scroll position go through them.
    Class<UIWrapVarContent, Use::Both>("UIWrapVarContent")
        .Base<engine::Behaviour>()
        .Field<Use::Saved>("_renderItems", &UIWrapVarContent::_renderItems)
        .Field<Use::Saved>("_scrollRect", &UIWrapVarContent::_scrollRect)
        .Field<Use::Saved>("_space", &UIWrapVarContent::_space)
        .Field<Use::Saved>("_controlGenerationDir", &UIWrapVarContent::_controlGenerationDir)
        .Field<Use::Saved>("_maxGONum", &UIWrapVarContent::_maxGONum)
        .Method("AddNumber", &UIWrapVarContent::AddNumber)
        .Method("SetNumber", &UIWrapVarContent::SetNumber)
        .Method("DeleteNumber", &UIWrapVarContent::DeleteNumber)
        .Method("ScrollTo", &UIWrapVarContent::ScrollTo)
        .Method("ScrollHowMove", &UIWrapVarContent::ScrollHowMove)
        .Method("LocationScrollTo", &UIWrapVarContent::LocationScrollTo);
    // The base is the engine's own grid layout, so only the additions are listed. All of them are
    // plain fields, which means a script can change at run time the same values that the saved
    // data sets up.
    Class<UIGridLayoutGroup, Use::Both>("UIGridLayoutGroup")
        .Base<engine::GridLayoutGroup>()
        .Field("widthAdept", &UIGridLayoutGroup::widthAdept)
        .Field("heightAdept", &UIGridLayoutGroup::heightAdept)
        .Field("childNumAdept", &UIGridLayoutGroup::childNumAdept)
        .Field("spareAligment", &UIGridLayoutGroup::spareAligment)
        .Field("normalAligment", &UIGridLayoutGroup::normalAligment)
        .Field("parentRect", &UIGridLayoutGroup::parentRect)
        .Method("SetAligment", &UIGridLayoutGroup::SetAligment);
}

void DescribeCarousels() {
    // The fields marked Scripted, such as currIndex, isMoving and worldAngle, are not part of the
    // saved data, so a loaded view does not get them from there. isLoop stands in the middle of
    // them but is a plain field, and it is saved like the ones at the top.
    Class<UICircleView, Use::Both>("UICircleView")
        .Base<engine::Behaviour>()
        .Field("scrollView", &UICircleView::scrollView)
        .Field("itemGo", &UICircleView::itemGo)
        .Field("dragSpeed", &UICircleView::dragSpeed)
        .Field("alignSpeed", &UICircleView::alignSpeed)
        .Field("alignAngle", &UICircleView::alignAngle)
        .Field("stepAngle", &UICircleView::stepAngle)
        .Field("radius", &UICircleView::radius)
        .Field("scaleAttenA", &UICircleView::scaleAttenA)
        .Field("scaleAttenB", &UICircleView::scaleAttenB)
        .Field("viewRange", &UICircleView::viewRange)
        .Field<Use::Scripted>("dataCount", &UICircleView::dataCount)
        .Field<Use::Scripted>("currIndex", &UICircleView::currIndex)
        .Field<Use::Scripted>("isDraging", &UICircleView::isDraging)
        .Field<Use::Scripted>("isMoving", &UICircleView::isMoving)
        .Field("isLoop", &UICircleView::isLoop)
        .Field<Use::Scripted>("worldAngle", &UICircleView::worldAngle)
        .Field<Use::Scripted>("targetWolrdAngle", &UICircleView::targetWolrdAngle)
        .Method("MoveToIndex", &UICircleView::MoveToIndex)
        .Method("SetDataCount", &UICircleView::SetDataCount)
        .Method("GetAlignItem",
                [](const UICircleView& c) -> engine::SceneObject* {
                    // UICircleView::Item is not described to scripts, so they receive the item's
                    // scene object instead. Both steps are checked before use: with no aligned
                    // item, or with one whose rectTrans is not set, the result is null.
                    const UICircleView::Item* item = c.GetAlignItem();
                    return item && item->rectTrans ? item->rectTrans->sceneObject() : nullptr;
                })
        .Method("GetAlignIndex", &UICircleView::GetAlignIndex)
        .Method("OnBeginDrag", &UICircleView::OnBeginDrag)
        .Method("OnDrag", &UICircleView::OnDrag)
        .Method("OnEndDrag", &UICircleView::OnEndDrag);
    Class<UICircleView_LinkLine, Use::Both>("UICircleView_LinkLine")
        .Base<engine::Behaviour>()
        .Field("parent", &UICircleView_LinkLine::parent)
        .Field("target", &UICircleView_LinkLine::target)
        .Field("circleView", &UICircleView_LinkLine::circleView)
        .Method("SetLink", &UICircleView_LinkLine::SetLink)
        .Method("ClearLink", &UICircleView_LinkLine::ClearLink);
}

void DescribePagers() {
    // mCurrIndex is open to scripts but not saved, so the page last shown is not carried over in
    // the data. OnBeginDrag and OnEndDrag are listed as methods, which lets a script pass drag
    // events on to the view by hand.
    Class<UIPageView, Use::Both>("UIPageView")
        .Base<engine::Behaviour>()
        .Field("smoothing", &UIPageView::smoothing)
        .Field("sensitivity", &UIPageView::sensitivity)
        .Field("toggleParent", &UIPageView::toggleParent)
        .Field("mScrollRect", &UIPageView::mScrollRect)
        .Field("mContent", &UIPageView::mContent)
        .Field<Use::Scripted>("mCurrIndex", &UIPageView::mCurrIndex)
        .Method("SetPageCount", &UIPageView::SetPageCount)
        .Method("PageTo", &UIPageView::PageTo)
        .Method("SetPageIndex", &UIPageView::SetPageIndex)
        .Method("ToggleOn", &UIPageView::ToggleOn)
        .Method("OnBeginDrag", &UIPageView::OnBeginDrag)
        .Method("OnEndDrag", &UIPageView::OnEndDrag);
    // mLoopListView is saved only: the data links it up, and scripts work the list through the
    // methods here and cannot swap the object underneath. mScrollRect and mItemPrefab are open to
    // both.
    Class<UILoopListView, Use::Both>("UILoopListView")
        .Base<engine::Behaviour>()
        .Field("mScrollRect", &UILoopListView::mScrollRect)
        .Field<Use::Saved>("mLoopListView", &UILoopListView::mLoopListView)
        .Field("mItemPrefab", &UILoopListView::mItemPrefab)
        .Method("InitView", &UILoopListView::InitView)
        .Method("SetDataNum", &UILoopListView::SetDataNum)
        .Method("MoveToIndex", &UILoopListView::MoveToIndex)
        .Method("IsIndexInView", &UILoopListView::IsIndexInView)
        .Method("RefreshItemByIndex", &UILoopListView::RefreshItemByIndex)
        .Method("RefreshAllShownItem", &UILoopListView::RefreshAllShownItem)
        .Method("ResetView", &UILoopListView::ResetView)
        .Method("IsBottomInView", &UILoopListView::IsBottomInView)
        .Method("OffsetAllShownItemIndex", &UILoopListView::OffsetAllShownItemIndex)
        .Property("BottomInView", &UILoopListView::BottomInView);
    Class<ArcContent, Use::Both>("ArcContent")
        .Base<engine::Behaviour>()
        .Field("scrollView", &ArcContent::scrollView)
        .Field("arc", &ArcContent::arc)
        .Field("spaceFactor", &ArcContent::spaceFactor)
        .Field("scaleFactor", &ArcContent::scaleFactor)
        .Field("yFactor", &ArcContent::yFactor)
        .Method("ResetItems", &ArcContent::ResetItems)
        .Method("Adjust", &ArcContent::Adjust);
    // scale is for scripts only, while scaleRange and scaleSpeed are saved as well, so the data
    // holds the settings of the zoom but not its current value.
    Class<UIContentScaler, Use::Both>("UIContentScaler")
        .Base<engine::Behaviour>()
        .Field("content", &UIContentScaler::content)
        .Field("scaleRange", &UIContentScaler::scaleRange)
        .Field("scaleSpeed", &UIContentScaler::scaleSpeed)
        .Field<Use::Scripted>("scale", &UIContentScaler::scale)
        .Method("Zoom", &UIContentScaler::Zoom)
        .Method("Move", &UIContentScaler::Move);
}

void DescribeMasks() {
    engine::reflect::Enum<EdgeType>("EdgeType", {{"Line", EdgeType::Line}});
    // No methods are listed, so a script can influence the mask only through these fields. They
    // are plain ones, and the same values are stored with the component.
    Class<SmoothMask, Use::Both>("SmoothMask")
        .Base<engine::Behaviour>()
        .Field("_mod", &SmoothMask::_mod)
        .Field("imageMaskShader", &SmoothMask::imageMaskShader)
        .Field("textMaskShader", &SmoothMask::textMaskShader)
        .Field("m_OffsetRect", &SmoothMask::m_OffsetRect)
        .Field("m_SmoothRect", &SmoothMask::m_SmoothRect)
        .Field("m_EdgeType", &SmoothMask::m_EdgeType)
        .Field("m_CanvasRect", &SmoothMask::m_CanvasRect);
}

// isGray is a property and not a field so that an assignment from a script runs SetIsGray instead
// of merely changing a flag; being Scripted, it is not saved. SetText has two entries, one for an
// id alone and one for an id with a list of arguments. UIText comes first in this function because
// UITimer names it as its base.
void DescribeTexts() {
    // LoopType is described with the tween components (client/behaviours).
    Class<UIText, Use::Both>("UIText")
        .Base<engine::Text>()
        .Field("textID", &UIText::textID)
        .Field("fontIndex", &UIText::fontIndex)
        .Field("bestFitSizeOffset", &UIText::bestFitSizeOffset)
        .Field("_colorByGrayFactor", &UIText::_colorByGrayFactor)
        .Property<Use::Scripted>("isGray", &UIText::isGray, &UIText::SetIsGray)
        .Method("SetText", [](UIText& t, const std::string& id) { t.SetText(id); })
        .Method("SetText",
                [](UIText& t, const std::string& id, std::vector<std::string> args) {
                    // The script's list arrives as strings, and each becomes one format value in
                    // the same order: {"3", "10"} gives two values. An empty list gives an empty
                    // FormatArgs.
                    FormatArgs values(args.begin(), args.end());
                    t.SetText(id, values);
                })
        .Method("SetBase", &UIText::SetBase)
        .Method("AutoBestFit", &UIText::AutoBestFit)
        .Method("NonBreakingSpace", &UIText::NonBreakingSpace);
    // outForward, outFromTime and outDuration are saved, whereas forward, fromTime, duration, isOn
    // and curDuration are for scripts only. SetTimer and SetTimeText each have an entry with an id
    // and one without. The shorter one passes std::nullopt, so SetTimer(0, 30, true) tells the
    // timer that no id was given, which is not the same as giving an empty string.
    Class<UITimer, Use::Both>("UITimer")
        .Base<UIText>()
        .Field("uiMod", &UITimer::uiMod)
        .Field("controlID", &UITimer::controlID)
        .Field("isAuto", &UITimer::isAuto)
        .Field("outForward", &UITimer::outForward)
        .Field("outFromTime", &UITimer::outFromTime)
        .Field("outDuration", &UITimer::outDuration)
        .Field<Use::Scripted>("forward", &UITimer::forward)
        .Field<Use::Scripted>("isOn", &UITimer::isOn)
        .Field<Use::Scripted>("duration", &UITimer::duration)
        .Field<Use::Scripted>("fromTime", &UITimer::fromTime)
        .Field<Use::Scripted>("curDuration", &UITimer::curDuration)
        .Method("SetTimer", [](UITimer& t, float from, float duration,
                               bool forward) { t.SetTimer(from, duration, forward, std::nullopt); })
        .Method("SetTimer", [](UITimer& t, float from, float duration, bool forward,
                               const std::string& id) { t.SetTimer(from, duration, forward, id); })
        .Method("Begin", &UITimer::Begin)
        .Method("Pause", &UITimer::Pause)
        .Method("GetCurrTime", &UITimer::GetCurrTime)
        .Method("SetTimeText", [](UITimer& t, float time) { t.SetTimeText(time, std::nullopt); })
        .Method("SetTimeText",
                [](UITimer& t, float time, const std::string& id) { t.SetTimeText(time, id); });
    // The base here is engine::Text and not UIText, so SetText by id and isGray are not available
    // on this timer. GetTimeStamp is static and needs no instance; its result is turned into a
    // double, which holds whole numbers exactly up to 2^53.
    Class<UIStampTimer, Use::Both>("UIStampTimer")
        .Base<engine::Text>()
        .Field("uiMod", &UIStampTimer::uiMod)
        .Field("controlID", &UIStampTimer::controlID)
        .Method("SetTimer", &UIStampTimer::SetTimer)
        .Static("GetTimeStamp", [] { return double(UIStampTimer::GetTimeStamp()); })
        .Method("GetCurrTime", &UIStampTimer::GetCurrTime);
    Class<UITimeCountDown, Use::Both>("UITimeCountDown")
        .Base<engine::Behaviour>()
        .Field("isUnTimeScale", &UITimeCountDown::isUnTimeScale)
        .Method("SetTimer", &UITimeCountDown::SetTimer);
    // onText is left out of the saved data, so a script has to set it again on each newly loaded
    // instance. The other fields are stored with the component and can be changed by scripts too.
    Class<UITypeWriter, Use::Both>("UITypeWriter")
        .Base<engine::Behaviour>()
        .Field("uiMod", &UITypeWriter::uiMod)
        .Field("controlID", &UITypeWriter::controlID)
        .Field("playOnStart", &UITypeWriter::playOnStart)
        .Field("playOnEnable", &UITypeWriter::playOnEnable)
        .Field("charsPerSecond", &UITypeWriter::charsPerSecond)
        .Field("delay", &UITypeWriter::delay)
        .Field<Use::Scripted>("onText", &UITypeWriter::onText)
        .Method("Play", &UITypeWriter::Play)
        .Method("Finish", &UITypeWriter::Finish);
    Class<UIScrollText, Use::Both>("UIScrollText")
        .Base<engine::Behaviour>()
        .Field("mask", &UIScrollText::mask)
        .Field("text", &UIScrollText::text)
        .Field("speed", &UIScrollText::speed)
        .Field("delay", &UIScrollText::delay)
        .Field("loopType", &UIScrollText::loopType)
        .Method("SetText", [](UIScrollText& t, const std::string& id) { t.SetText(id); })
        .Method("SetText",
                [](UIScrollText& t, const std::string& id, std::vector<std::string> args) {
                    // The temporary FormatArgs lives until this call returns, so SetText must be
                    // done with the values, or have its own copy, by then.
                    t.SetText(id, FormatArgs(args.begin(), args.end()));
                })
        .Method("SetTextStr", &UIScrollText::SetTextStr);
    Class<UIFillMoveText, Use::Both>("UIFillMoveText")
        .Base<engine::Behaviour>()
        .Field("minOffset", &UIFillMoveText::minOffset)
        .Field("maxOffset", &UIFillMoveText::maxOffset)
        .Field("minFloat", &UIFillMoveText::minFloat)
        .Field("maxFloat", &UIFillMoveText::maxFloat)
        .Field("moveText", &UIFillMoveText::moveText)
        .Field("image", &UIFillMoveText::image);
}

void DescribeTextEffects() {
    // This class and the next three are described for saved data only, so scripts cannot reach
    // their settings. None of them names a base either, which leaves the listed entries as the
    // whole description.
    Class<UITextSpacing, Use::Saved>("UITextSpacing").Field("Spacing", &UITextSpacing::Spacing);
    Class<CharSpacing, Use::Saved>("CharSpacing").Field("spacing", &CharSpacing::spacing);
    Class<BoldEx, Use::Saved>("BoldEx")
        .Field("Alpha", &BoldEx::Alpha)
        .Field("Strength", &BoldEx::Strength);
    // The gradient's colour keys are saved as two lists (colours, then times);
    // each sets the number of keys, new keys white at evenly spaced times.
    auto resizeKeys = [](GradientColor& g, size_t n) {
        // A reference is needed here: the resize and the new keys have to land in the component's
        // gradient and not in a copy.
        auto& keys = g.gradient.colorKeys;
        const size_t old = keys.size();
        // Shrinking drops keys from the end. Growing keeps the existing keys with their colours
        // and times, and the loop then starts at the old size, so it touches the added ones only.
        keys.resize(n);
        // From 0 to 5 keys the times become 0, 0.25, 0.5, 0.75 and 1. From 2 to 5 only the last
        // three are set, to 0.5, 0.75 and 1. A single key gets time 0, which avoids dividing by n
        // - 1 = 0.
        for (size_t i = old; i < n; ++i)
            keys[i] = {engine::Color::white, n > 1 ? float(i) / float(n - 1) : 0};
    };
    // The two lists can be set in either order, because each setter writes only its own half of a
    // key. Three colours on an empty gradient give times 0, 0.5 and 1; the times {0, 0.3, 1} set
    // afterwards move the middle key to 0.3 and leave the colours alone.
    Class<GradientColor, Use::Saved>("GradientColor")
        .Property(
            "colors",
            [](const GradientColor& g) {
                // Entry i here and entry i of "times" belong to the same key, so both getters walk
                // the keys in their stored order.
                std::vector<engine::Color> out;
                for (const auto& key : g.gradient.colorKeys) out.push_back(key.color);
                return out;
            },
            [resizeKeys](GradientColor& g, std::vector<engine::Color> colors) {
                // The resize has to come first, since the loop below indexes the keys by position
                // in the new list. resizeKeys is captured by value because this setter is called
                // after DescribeTextEffects has returned.
                resizeKeys(g, colors.size());
                for (size_t i = 0; i < colors.size(); ++i)
                    g.gradient.colorKeys[i].color = colors[i];
                // Marks the mesh for rebuilding so that ModifyMesh runs again with the new keys.
                // The component may have no graphic at this moment, for which reason the pointer
                // is tested; the keys are stored either way.
                if (engine::Graphic* target = g.graphic()) target->SetVerticesDirty();
            })
        .Property(
            "times",
            [](const GradientColor& g) {
                std::vector<float> out;
                for (const auto& key : g.gradient.colorKeys) out.push_back(key.time);
                return out;
            },
            [resizeKeys](GradientColor& g, std::vector<float> times) {
                // The list set last decides the number of keys: two times set after three colours
                // remove the third key together with its colour.
                resizeKeys(g, times.size());
                for (size_t i = 0; i < times.size(); ++i) g.gradient.colorKeys[i].time = times[i];
                if (engine::Graphic* target = g.graphic()) target->SetVerticesDirty();
            })
        .Field("isVertical", &GradientColor::isVertical)
        .Field("isMultiplyTextColor", &GradientColor::isMultiplyTextColor);
    // Described for scripts as well, unlike the effects above it. The OutLineType enum belongs to
    // the class and is described ahead of the type field that sits beside it.
    Class<OutLineEx, Use::Both>("OutLineEx")
        .Enum<OutLineEx::OutLineType>("OutLineType",
                                      {{"OutLine4", OutLineEx::OutLineType::OutLine4},
                                       {"OutLine8", OutLineEx::OutLineType::OutLine8}})
        .Base<engine::Shadow>()
        .Field("type", &OutLineEx::type);
}

// Settings re-lay the text out when scripts change them.
template <class M>
void Setting(Class<OrvRichText, Use::Both>& c, const char* name, M OrvRichText::*member) {
    // Adds one property to the Class object passed in, which must be a reference so that
    // successive calls build up the same description. The member pointer is captured by value and
    // stays usable after this function has returned. The getter returns a copy, so changing what
    // was read does not alter the widget.
    c.Property(
        name, [member](const OrvRichText& r) { return r.*member; },
        [member](OrvRichText& r, M value) {
            // The value was already passed in as a copy and is moved into place, which spares a
            // long text a second copy.
            r.*member = std::move(value);
            // Follows the assignment so that the rebuilt mesh is made from the new value. There is
            // no comparison with the old one, so setting an equal value marks the mesh too.
            r.SetVerticesDirty();
        });
}

void DescribeRichText() {
    // Kept in a named variable, unlike the chained temporaries elsewhere, because each Setting
    // call below needs the same object to add to.
    Class<OrvRichText, Use::Both> rich("OrvRichText");
    rich.Base<engine::Graphic>()
        .Static("GetLog", &OrvRichTextParser::GetLog)
        .Static("IsPunctuation",
                [](const std::string& c) {
                    // Scripts pass UTF-8 bytes, and one character can take several: U+3002, the
                    // ideographic full stop, takes three. Decoding first makes the length test
                    // below count characters and not bytes.
                    const std::u32string u = engine::DecodeUtf8(c);
                    // The length is tested first, so an empty string or one such as "ab" gives
                    // false without asking the parser.
                    return u.size() == 1 && OrvRichTextParser::IsPunctuation(u[0]);
                })
        .Field<Use::Scripted>("onLinkClick", &OrvRichText::onLinkClick)
        .Field("m_uiMod", &OrvRichText::m_uiMod)
        .Property("preferredWidth", &OrvRichText::preferredWidth)
        .Property("preferredHeight", &OrvRichText::preferredHeight);
    // These eighteen entries shape the laid-out text and go through Setting, so that a script
    // writing fontSize = 30 both stores the value and has the mesh rebuilt. onLinkClick and
    // m_uiMod above are plain fields without that step. Setting takes pointers to members of
    // OrvRichText itself; an inherited member has the base class in its pointer type and would not
    // compile here.
    Setting(rich, "text", &OrvRichText::text);
    Setting(rich, "fontSize", &OrvRichText::fontSize);
    Setting(rich, "lineHeght", &OrvRichText::lineHeght);
    Setting(rich, "lineSpacing", &OrvRichText::lineSpacing);
    Setting(rich, "offCharX", &OrvRichText::offCharX);
    Setting(rich, "isSelfAdaptOffCharX", &OrvRichText::isSelfAdaptOffCharX);
    Setting(rich, "maxOffCharX", &OrvRichText::maxOffCharX);
    Setting(rich, "maxChars", &OrvRichText::maxChars);
    Setting(rich, "isAutoAdaptiveWidthHeight", &OrvRichText::isAutoAdaptiveWidthHeight);
    Setting(rich, "isCustomWidthToNewLine", &OrvRichText::isCustomWidthToNewLine);
    Setting(rich, "customWidthToNewLine", &OrvRichText::customWidthToNewLine);
    Setting(rich, "isNeedOutLine", &OrvRichText::isNeedOutLine);
    Setting(rich, "outLineColor", &OrvRichText::outLineColor);
    // This is a data member of OrvRichText, which hides the color() function of engine::Graphic. A
    // write here goes to that member and not through SetColor.
    Setting(rich, "color", &OrvRichText::color);
    Setting(rich, "horizontalOverflow", &OrvRichText::horizontalOverflow);
    Setting(rich, "verticalOverflow", &OrvRichText::verticalOverflow);
    Setting(rich, "alignment", &OrvRichText::alignment);
    Setting(rich, "enableRichText", &OrvRichText::enableRichText);
    // The settings above are reached through the base, so only fontIndex is added. It is a plain
    // field, and writing it does not go through the rebuild step of Setting.
    Class<UIRichText, Use::Both>("UIRichText")
        .Base<OrvRichText>()
        .Field("fontIndex", &UIRichText::fontIndex);
}

void DescribeImages() {
    // As with UIText, assigning isGray runs SetIsGray, and the flag is not saved. SetType is
    // wrapped so that scripts pass the function type as a plain number.
    Class<UIImage, Use::Both>("UIImage")
        .Enum<UIImage::FunctionType>("FunctionType", {{"Normal", UIImage::FunctionType::Normal},
                                                      {"Mask", UIImage::FunctionType::Mask}})
        .Base<engine::Image>()
        .Field("_colorByGrayFactor", &UIImage::_colorByGrayFactor)
        .Field("_multiRes", &UIImage::_multiRes)
        .Field("_multiResNativeSize", &UIImage::_multiResNativeSize)
        .Field("_type", &UIImage::_type)
        .Field("_maskStencil", &UIImage::_maskStencil)
        .Field("_size", &UIImage::_size)
        .Field("_maskParentShader", &UIImage::_maskParentShader)
        .Field("_maskChildShader", &UIImage::_maskChildShader)
        .Field("_maskChildTextShader", &UIImage::_maskChildTextShader)
        .Property<Use::Scripted>("isGray", &UIImage::isGray, &UIImage::SetIsGray)
        .Method("SetType", [](UIImage& i, int value) { i.SetType(value); })
        .Method("SetMaskValue", &UIImage::SetMaskValue);
    // SetRect wants a raw pointer, while scripts hold a Ref, so the lambda unwraps it; an empty
    // Ref is passed on as null.
    Class<UIImageExtend, Use::Both>("UIImageExtend")
        .Base<UIImage>()
        .Field("rectTrans", &UIImageExtend::rectTrans)
        .Method("SetRect",
                [](UIImageExtend& i, engine::Ref<engine::RectNode> r) { i.SetRect(r.get()); });
    // Derives from the engine's RawImage and not from UIImage, so it has no isGray here, and
    // GroupGrayHelper, which collects UIImage and UIText, does not look for it.
    Class<UIRawImage, Use::Both>("UIRawImage")
        .Enum<UIRawImage::DirectionType>("DirectionType",
                                         {{"LeftToRight", UIRawImage::DirectionType::LeftToRight},
                                          {"RightToLeft", UIRawImage::DirectionType::RightToLeft},
                                          {"UpToDown", UIRawImage::DirectionType::UpToDown},
                                          {"DownToUp", UIRawImage::DirectionType::DownToUp}})
        .Base<engine::RawImage>()
        .Field("_multiRes", &UIRawImage::_multiRes)
        .Field("_multiResNativeSize", &UIRawImage::_multiResNativeSize)
        .Field("_usingSmooth", &UIRawImage::_usingSmooth)
        .Field("_smoothTrans", &UIRawImage::_smoothTrans)
        .Field("_smoothShader", &UIRawImage::_smoothShader)
        .Field("_directionType", &UIRawImage::_directionType)
        .Method("SetSmoothUV", &UIRawImage::SetSmoothUV);
    // SetValue has a numeric entry and a catch-all. The catch-all never looks at its argument, so
    // the string "0.5" is not parsed as a number but empties the bar.
    Class<UIProgress, Use::Both>("UIProgress")
        .Enum<UIProgress::ProgressMode>(
            "ProgressMode", {{"Scale", UIProgress::ProgressMode::Scale},
                             {"Fill", UIProgress::ProgressMode::Fill},
                             {"ExpandHorizon", UIProgress::ProgressMode::ExpandHorizon},
                             {"Expandvertical", UIProgress::ProgressMode::Expandvertical}})
        .Base<engine::Behaviour>()
        .Field("progress", &UIProgress::progress)
        .Field("mode", &UIProgress::mode)
        .Method("SetValue", &UIProgress::SetValue)
        // Anything but a number (nil, a boolean, a string, a table) is an empty bar.
        .Method("SetValue", [](UIProgress& p, const engine::lua::LuaValue&) { p.SetValue(0); });
    Class<UIAmplitude, Use::Both>("UIAmplitude")
        .Base<engine::Behaviour>()
        .Field("CurRawImage", &UIAmplitude::CurRawImage)
        .Field("AnimTime", &UIAmplitude::AnimTime)
        .Field("ShowTexture", &UIAmplitude::ShowTexture)
        .Field("HPrecent", &UIAmplitude::HPrecent)
        .Field("CurSwingPrecent", &UIAmplitude::CurSwingPrecent)
        .Field("CurSwingCycle", &UIAmplitude::CurSwingCycle)
        .Field("CurXiangWei", &UIAmplitude::CurXiangWei)
        .Field("outlineWidth", &UIAmplitude::outlineWidth)
        .Field("outlineColor", &UIAmplitude::outlineColor)
        .Method("InitData", &UIAmplitude::InitData)
        .Method("DrawBoDongAnim", &UIAmplitude::DrawBoDongAnim);
    Class<UISwitchMat, Use::Both>("UISwitchMat")
        .Base<engine::Behaviour>()
        .Field("fromMat", &UISwitchMat::fromMat)
        .Field("toMat", &UISwitchMat::toMat)
        .Field("ignoreGraphics", &UISwitchMat::ignoreGraphics)
        .Method("SwitchMaterial", &UISwitchMat::SwitchMaterial);
    Class<UIRaycast, Use::Both>("UIRaycast")
        .Base<engine::Graphic>()
        .Field("fillColor", &UIRaycast::fillColor);
    // Adds no members of its own, but with an entry the class has a name to be found by; fillColor
    // comes from UIRaycast.
    Class<UIPolygonRaycast, Use::Both>("UIPolygonRaycast").Base<UIRaycast>();
    // The collected lists and isInit are not described, so they are never saved and a loaded
    // helper collects its children at its first SetGray. A script that adds or removes children
    // should call ReGetComp before the next SetGray.
    Class<GroupGrayHelper, Use::Both>("GroupGrayHelper")
        .Base<engine::Behaviour>()
        .Method("SetGray", &GroupGrayHelper::SetGray)
        .Method("ReGetComp", &GroupGrayHelper::ReGetComp);
}

// The controls beside the button, and the touch effect.
void DescribeControlWidgets() {
    // Passes Use::Saved because UIScrollSlider, the class it goes with, is itself described for
    // saved data only.
    engine::reflect::Enum<ScrollRectDirection>("ScrollRectDirection",
                                               {{"vertical", ScrollRectDirection::vertical},
                                                {"horizontal", ScrollRectDirection::horizontal}},
                                               Use::Saved);
    // This class and the five controls after it are Saved only, as is UIButton: the data fills in
    // their fields, and scripts do not reach them through these descriptions.
    Class<UIToggle, Use::Saved>("UIToggle")
        .Base<engine::Toggle>()
        .Field("uiMod", &UIToggle::uiMod)
        .Field("controlID", &UIToggle::controlID)
        .Field("soundSn", &UIToggle::soundSn);
    Class<UISlider, Use::Saved>("UISlider")
        .Base<engine::Slider>()
        .Field("uiMod", &UISlider::uiMod)
        .Field("controlID", &UISlider::controlID)
        .Field("soundSn", &UISlider::soundSn);
    // uiMod, controlID and soundSn come from UISlider, so only the link to the scroll view and its
    // direction are added.
    Class<UIScrollSlider, Use::Saved>("UIScrollSlider")
        .Base<UISlider>()
        .Field("scrollRect", &UIScrollSlider::scrollRect)
        .Field("scrollRectDirection", &UIScrollSlider::scrollRectDirection);
    Class<UIScrollbar, Use::Saved>("UIScrollbar")
        .Base<engine::Scrollbar>()
        .Field("uiMod", &UIScrollbar::uiMod)
        .Field("controlID", &UIScrollbar::controlID)
        .Field("soundSn", &UIScrollbar::soundSn);
    Class<UIDropdown, Use::Saved>("UIDropdown")
        .Base<engine::Dropdown>()
        .Field("uiMod", &UIDropdown::uiMod)
        .Field("controlID", &UIDropdown::controlID);
    Class<UIInputField, Use::Saved>("UIInputField")
        .Base<engine::InputField>()
        .Field("uiMod", &UIInputField::uiMod)
        .Field("controlID", &UIInputField::controlID)
        .Field("enableValueChangeEvent", &UIInputField::enableValueChangeEvent);
    // isShow and life are static members, one value shared by all instances. They are therefore
    // static properties with a getter and a setter, which a script can use without holding a
    // ClickEffect. No instance fields are listed, so a saved component carries no settings of its
    // own.
    Class<ClickEffect, Use::Both>("ClickEffect")
        .Base<engine::Behaviour>()
        .StaticProperty(
            "isShow", [] { return ClickEffect::isShow; },
            [](bool show) { ClickEffect::isShow = show; })
        .StaticProperty(
            "life", [] { return ClickEffect::life; }, [](float life) { ClickEffect::life = life; });
}

}  // namespace

// The Describe functions are local to this source file and run only through this callback, so a
// new one must be called here to have any effect. The lambda captures nothing and can be stored
// and run at any later time.
engine::reflect::Module WidgetsModule() {
    return {.name = "client/ui/widgets", .describe = [] {
                Class<UIButton, Use::Saved>("UIButton")
                    .Base<engine::Button>()
                    .Field("uiMod", &UIButton::uiMod)
                    .Field("controlID", &UIButton::controlID)
                    .Field("soundSn", &UIButton::soundSn)
                    .Field("clickInterval", &UIButton::clickInterval);
                // Where a widget's base is another widget of this module, the same function
                // describes both, base first. Bases therefore do not tie these calls to a
                // particular order.
                DescribeScrollViews();
                DescribeLists();
                DescribeCarousels();
                DescribePagers();
                DescribeMasks();
                DescribeTexts();
                DescribeTextEffects();
                DescribeRichText();
                DescribeImages();
                DescribeControlWidgets();
            }};
}

}  // namespace client
