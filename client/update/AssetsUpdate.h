#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class SkeletonGraphic;
class Slider;
class Text;
}  // namespace engine

namespace client {

// Its description reads the private parts a document fills.
void DescribeAssetsUpdate();

// The screen shown while the client starts and updates its content: progress
// bar, percentage and speed, rotating tips, the character, and one dialog box
// that asks for the download, offers the repair, hints at a network error or
// forces an application update. What it shows is also written to the console,
// so that a run without a display can follow it.
class AssetsUpdate : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "AssetsUpdate"; }

    // What the dialog shows.
    static constexpr int STATUS_NONE = -1;
    static constexpr int STATUS_CONFIRM = 1;
    static constexpr int STATUS_FIX = 2;
    static constexpr int STATUS_HINT = 3;
    static constexpr int STATUS_FORCE = 4;

    // Starts the client again (the hint box's OK, after a repair). Installed
    // by start-up, which sits above the update.
    static inline std::function<void()> onRestart;

    // The player agreed to download; read by the update.
    bool confirm = false;
    int status() const { return _status; }

    void ShowConfirmBox(std::int64_t totoalSize);
    void ShowFixBox();
    void ShowHintBox(const std::string& titleId, const std::string& contentId);
    void ShowForceBox();
    void HideCancelBtn();
    // The dialog's OK and cancel buttons; both act on the current status.
    void SelectUpdate();
    void SelectExit();

    void StartUpdate();
    void SetSpeed(double speed, std::int64_t currSize, std::int64_t maxSize);
    void SetCopyProcess(int cuur, int max);
    void UpdateProgress(const std::string& hintText, float perc);
    // Hides the box and the progress parts once the content is ready.
    void UpdateDone();

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    friend  // Its description reads the private parts a document fills.
        void
        DescribeAssetsUpdate();

    void ShowBox(int status, const std::string& title, const std::string& content,
                 const std::string& ok, const std::string& cancel);
    void HideBox();
    void Agree();
    void Repair();
    static void Restart();
    void SetProgressAreaActive(bool active);
    void ShowProgress(double fraction, const std::string& percentText);
    engine::Task RotateTips();
    void ShowRandomTip();
    void PlayGesture();
    void OnGestureDone(int track, const std::string& animation);
    void EchoProgress(double fraction, std::string_view source, const std::string& detail);

    // The screen's parts, set in the template.
    engine::Ref<engine::Slider> _slider;  // its parent is the whole progress area
    engine::Ref<engine::SceneObject> _confirmBox;
    engine::Ref<engine::Text> _confirmBoxContent;
    engine::Ref<engine::Text> _confirmBoxTitle;
    engine::Ref<engine::Text> _okBtnTxt;
    engine::Ref<engine::Text> _cancelBtnTxt;
    engine::Ref<engine::Text> _progress;
    int _bibiMax = 5;
    engine::Ref<engine::Text> _bibi;
    engine::Ref<engine::Text> _dot;
    engine::Ref<engine::Text> _speed;
    engine::Ref<engine::SceneObject> _cancelGo;
    engine::Ref<engine::SkeletonGraphic> _skeleton;
    // The controls bound to SelectUpdate, SelectExit and ShowFixBox.
    engine::Ref<engine::Button> _okBtn;
    engine::Ref<engine::Button> _cancelBtn;
    engine::Ref<engine::Button> _fixBtn;

    int _status = STATUS_NONE;
    std::optional<std::mt19937> _rand;
    std::vector<std::string> DOT{".", "..", "..."};
    float _live2DTimer = 0;
    bool _live2DIsWait = false;

    engine::TaskHandle _tips;
    engine::Subscription _gestureDone;
    std::vector<engine::Subscription> _clicks;
    // What the console was last told of the progress.
    int _echoedPercent = -1;
    std::string _echoedSource;
};

}  // namespace client
