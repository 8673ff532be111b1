#include "client/ui/widgets/Module.h"

#include "client/resources/ResModuleUtility.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/ArcContent.h"
#include "client/ui/widgets/SmoothMask.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/widgets/UICircleView.h"
#include "client/ui/widgets/UIGridLayoutGroup.h"
#include "client/ui/widgets/UILoopListView.h"
#include "client/ui/widgets/UIPageView.h"
#include "client/ui/widgets/UIScrollView.h"
#include "client/ui/widgets/UIScrollViewScale.h"
#include "client/ui/widgets/UIWrapContent.h"
#include "client/ui/widgets/UIWrapVarContent.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Use;

void DescribeScrollViews() {
    engine::reflect::Enum<ItemAlignTo>(
        "ItemAlignTo", {{"None", ItemAlignTo::None}, {"Target", ItemAlignTo::Target}});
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
        .Method("IsCanDrag", &UIScrollView::IsCanDrag);
    Class<UIScrollViewScale, Use::Both>("UIScrollViewScale")
        .Base<UIScrollView>()
        .Field("currentScale", &UIScrollViewScale::currentScale)
        .Field("otherScale", &UIScrollViewScale::otherScale)
        .Field("pageRatio", &UIScrollViewScale::pageRatio)
        .Field("hasBackAnim", &UIScrollViewScale::hasBackAnim)
        .Field("backSpeed", &UIScrollViewScale::backSpeed)
        .Method("SetCurrItemIndex", &UIScrollViewScale::SetCurrItemIndex);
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
        .Property("Space", &UIWrapContent::Space);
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
                    const UICircleView::Item* item = c.GetAlignItem();
                    return item && item->rectTrans ? item->rectTrans->sceneObject() : nullptr;
                })
        .Method("GetAlignIndex", &UICircleView::GetAlignIndex);
    Class<UICircleView_LinkLine, Use::Both>("UICircleView_LinkLine")
        .Base<engine::Behaviour>()
        .Field("parent", &UICircleView_LinkLine::parent)
        .Field("target", &UICircleView_LinkLine::target)
        .Field("circleView", &UICircleView_LinkLine::circleView)
        .Method("SetLink", &UICircleView_LinkLine::SetLink)
        .Method("ClearLink", &UICircleView_LinkLine::ClearLink);
}

void DescribePagers() {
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
        .Method("ToggleOn", &UIPageView::ToggleOn);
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

}  // namespace

engine::reflect::Module WidgetsModule() {
    return {.name = "client/ui/widgets", .describe = [] {
                engine::reflect::Class<UIButton, engine::reflect::Use::Saved>("UIButton")
                    .Base<engine::Button>()
                    .Field("uiMod", &UIButton::uiMod)
                    .Field("controlID", &UIButton::controlID)
                    .Field("soundSn", &UIButton::soundSn)
                    .Field("clickInterval", &UIButton::clickInterval);
                DescribeScrollViews();
                DescribeLists();
                DescribeCarousels();
                DescribePagers();
                DescribeMasks();
            }};
}

}  // namespace client
