/*
 * Passes one grey flag to the UIImage and UIText components below it; the first SetGray collects
 * them, later calls reuse the lists until ReGetComp, and entries whose Ref has become null are
 * skipped.
 */
#include "client/ui/widgets/GroupGrayHelper.h"

#include "client/ui/widgets/UIImage.h"
#include "client/ui/widgets/UIText.h"
#include "engine/core/SceneObject.h"

namespace client {

void GroupGrayHelper::SetGray(bool flag) {
    if (!isInit) {
        isInit = true;
        images.clear();
        txts.clear();
        for (UIImage* i : GetComponentsInChildren<UIImage>(true)) images.emplace_back(i);
        for (UIText* t : GetComponentsInChildren<UIText>(true)) txts.emplace_back(t);
    }
    for (auto& i : images)
        if (i) i->SetIsGray(flag);
    for (auto& t : txts)
        if (t) t->SetIsGray(flag);
}

}  // namespace client
