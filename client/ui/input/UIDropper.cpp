/*
 * Passes a drop on to the dragger's module, and does nothing when the dragger has none.
 */
#include "client/ui/input/UIDropper.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/input/UIDragger.h"

namespace client {

void UIDropper::OnDrop(UIDragger& dragger) {
    if (dragger.uiMod) dragger.uiMod->OnEvent(UIEVENT::UIDROP, controlID, dragger.controlID);
}

}  // namespace client
