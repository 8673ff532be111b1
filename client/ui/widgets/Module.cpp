#include "client/ui/widgets/Module.h"

#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIButton.h"
#include "engine/reflect/Class.h"

namespace client {

engine::reflect::Module WidgetsModule() {
    return {.name = "client/ui/widgets", .describe = [] {
                engine::reflect::Class<UIButton, engine::reflect::Use::Saved>("UIButton")
                    .Base<engine::Button>()
                    .Field("uiMod", &UIButton::uiMod)
                    .Field("controlID", &UIButton::controlID)
                    .Field("soundSn", &UIButton::soundSn)
                    .Field("clickInterval", &UIButton::clickInterval);
            }};
}

}  // namespace client
