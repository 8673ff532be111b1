/*
 * Shows the platform's logo and chooses the scene that follows it. OnCreate reads the settings,
 * OnStart picks the picture, and the animation event leads to End, which loads "Game" or, in
 * development, sets the list address and loads the server list.
 */
#include "client/startup/Splash.h"

#include "client/base/AppConst.h"
#include "client/base/ConfigHandler.h"
#include "client/base/Debugger.h"
#include "client/rendering/GraphicQuality.h"
#include "client/startup/ServerListHander.h"
#include "engine/core/Player.h"

namespace client {

namespace {

void Load(const std::string& scene) {
    if (engine::Player* player = engine::Player::Current()) player->scenes().LoadScene(scene);
}

}  // namespace

void Splash::OnCreate() {
    GraphicQuality::Init();
    try {
        AppConst::Init();
    } catch (const ConfigurationError& e) {
        // Bad settings are only logged, so the splash still plays to its end.
        Debugger::LogError(e.what());
    }
}

void Splash::OnStart() {
    if (!_animator) _animator = sceneObject()->GetComponent<engine::Animator>();
    ConfigHandler settings;
    settings.OpenFromStreamingAssets("app.txt");
    const std::string platId = settings.ReadValue("PlatID", "2");
    // A missing PlatID reads as "2" and so gives defaultSprite.
    engine::Sprite* sprite = platId == "1" || platId == "2" ? defaultSprite.get() : tcSprite.get();
    if (!logoImg) return;
    logoImg->SetSprite(sprite);
    if (sprite) logoImg->SetNativeSize();
}

void Splash::End() {
    if (!AppConst::development) {
        Load("Game");
        return;
    }
    // Keeps everything up to the last slash: "a/b/gate" with zone 3 gives
    // "a/b/selectServerList?zone=3". Without a slash the address stays relative, and RequestUrl
    // resolves it.
    const auto slash = AppConst::gateURL.rfind('/');
    const std::string base =
        slash == std::string::npos ? std::string() : AppConst::gateURL.substr(0, slash + 1);
    ServerListHander::serverListHost = base + "selectServerList?zone=" + AppConst::zone;
    Load(kServerListScene);
}

void Splash::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "End" || functionName == "Next") End();
}

}  // namespace client
