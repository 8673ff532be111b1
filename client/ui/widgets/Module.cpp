#include "client/ui/widgets/Module.h"

#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/widgets/UIGridLayoutGroup.h"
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
        .Method("SetDataNum",
                [](UIWrapContent& w, int n, bool re) { w.SetDataNum(n, re); })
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
            }};
}

}  // namespace client
