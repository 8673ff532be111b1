/*
 * Drives the dialog box, the progress display and the character animation of the start-up screen.
 * The box is shared: ShowBox stores a status with the texts, and SelectUpdate and SelectExit later
 * choose by that status what OK and cancel do. Agreeing to the download sets confirm, which the
 * tip rotation begun by StartUpdate needs to keep running and which UpdateDone clears. Progress
 * calls move the bar and pass through EchoProgress, which thins them out for the console. Apart
 * from all this, OnUpdate times a gesture that interrupts the idle animation.
 */
#include "client/update/AssetsUpdate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/resources/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"

namespace client {

namespace {

constexpr double kBytesPerMB = 1024.0 * 1024.0;
constexpr int kTipDots = 39;  // half-second dot steps per tip: a new tip every 19.5 s
constexpr double kDotSeconds = 0.5;
// Seconds of idling before the gesture plays, compared with the summed frame times in OnUpdate.
constexpr float kGestureInterval = 20;
constexpr const char* kGesture = "hudong";
constexpr const char* kIdle = "IDLE";

// Two decimals, ties to the even digit (the default rounding mode), at least 0.01.
double SizeInMB(std::int64_t bytes) {
    // 1572864 bytes give 1.5. 1000 bytes are about 0.00095 MB, which rounds to 0, so the lower
    // limit turns it into 0.01; zero bytes also read as 0.01.
    const double mb = double(bytes) / 1024 / 1024;
    return std::max(std::nearbyint(mb * 100) / 100, 0.01);
}

// Nothing to measure against (a zero or negative whole) counts as no progress.
double Fraction(double part, double whole) {
    // Written as a negation so that a NaN whole is caught here too, as it fails every comparison.
    if (!(whole > 0)) return 0;
    const double fraction = part / whole;
    return std::isfinite(fraction) ? fraction : 0;
}

// The fraction as "{0:0.00%}" shows it: times 100, two decimals, "%".
std::string PercentText(double fraction) {
    return fmt::format("{:.2f}%", fraction * 100);
}

// Parts the template leaves unset are skipped here and in the two helpers below, so callers need
// no checks of their own.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

std::string TextOf(const engine::Ref<engine::Text>& text) {
    return text ? text->text() : std::string();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A directory path without its trailing separator, as remove_all wants it.
std::filesystem::path DirectoryPath(const std::string& path) {
    // "a/b/" has an empty filename, so its parent path "a/b" is used; "a/b" is returned unchanged.
    std::filesystem::path p(path);
    return p.has_filename() ? p : p.parent_path();
}

// Removes a file or a whole directory tree. A failure is logged and not passed on, so Repair
// continues with its remaining paths.
void Delete(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error) {
        Debugger::LogError("<AssetsUpdate> repair could not delete " + path.string() + ": " +
                           error.message());
    }
}

}  // namespace

void AssetsUpdate::OnCreate() {
    auto bind = [this](const engine::Ref<engine::Button>& button, void (AssetsUpdate::*handler)()) {
        if (!button) return;
        // The handler captures this; its subscription is kept in _clicks for as long as the screen
        // needs the button.
        _clicks.push_back(button->onClick().Subscribe([this, handler] { (this->*handler)(); }));
    };
    bind(_okBtn, &AssetsUpdate::SelectUpdate);
    bind(_cancelBtn, &AssetsUpdate::SelectExit);
    bind(_fixBtn, &AssetsUpdate::ShowFixBox);
}

void AssetsUpdate::OnDestroy() {
    // The gesture's callback captures this, so it is cancelled with the screen.
    _gestureDone.Cancel();
    _live2DTimer = 0;
    _live2DIsWait = false;
}

void AssetsUpdate::ShowConfirmBox(std::int64_t totoalSize) {
    ShowBox(STATUS_CONFIRM, Localization::Get("assetsUpdate_title"),
            Localization::Get("assetsUpdate_content", {SizeInMB(totoalSize)}),
            Localization::Get("assetsUpdate_update"), Localization::Get("assetsUpdate_exit"));
}

void AssetsUpdate::ShowFixBox() {
    ShowBox(STATUS_FIX, Localization::Get("autoFix_title"), Localization::Get("autoFix_content"),
            Localization::Get("100014"), Localization::Get("100015"));
}

void AssetsUpdate::ShowHintBox(const std::string& titleId, const std::string& contentId) {
    // Hidden before ShowBox, which looks at the button's state to decide whether the console line
    // lists it. The cancel text is passed back in unchanged.
    HideCancelBtn();
    ShowBox(STATUS_HINT, Localization::Get(titleId), Localization::Get(contentId),
            Localization::Get("100014"), TextOf(_cancelBtnTxt));
}

void AssetsUpdate::ShowForceBox() {
    HideCancelBtn();
    ShowBox(STATUS_FORCE, Localization::Get("ui_320013"), Localization::Get("assetsUpdate_Force"),
            Localization::Get("100014"), TextOf(_cancelBtnTxt));
}

void AssetsUpdate::HideCancelBtn() {
    SetActive(_cancelGo, false);
}

void AssetsUpdate::ShowBox(int status, const std::string& title, const std::string& content,
                           const std::string& ok, const std::string& cancel) {
    // The status decides what both buttons do from now on, so it has to match the texts set below.
    _status = status;
    SetText(_confirmBoxTitle, title);
    SetText(_confirmBoxContent, content);
    SetText(_okBtnTxt, ok);
    SetText(_cancelBtnTxt, cancel);
    SetActive(_confirmBox, true);

    std::string line = "<AssetsUpdate> " + title + "：" + content + " [" + ok + "]";
    // Without a _cancelGo to ask, the button counts as visible and its text is listed.
    if (!_cancelGo || _cancelGo->activeSelf()) line += " [" + cancel + "]";
    engine::Console::Info(line);
    _echoedPercent = -1;  // the progress after a box is told again
}

void AssetsUpdate::HideBox() {
    // Only the box is switched off; _status keeps the value of the last dialog.
    SetActive(_confirmBox, false);
}

void AssetsUpdate::SelectUpdate() {
    switch (_status) {
        case STATUS_CONFIRM:
            Agree();
            break;
        case STATUS_FIX:
            // The files must be gone before the client starts again, or the new start would find
            // the old ones.
            Repair();
            Restart();
            break;
        case STATUS_HINT:
            Restart();
            break;
        case STATUS_FORCE:
            engine::Application::Quit();
            break;
        default:
            break;
    }
}

void AssetsUpdate::Restart() {
    // Does nothing until start-up has installed the callback.
    if (onRestart) onRestart();
}

void AssetsUpdate::SelectExit() {
    switch (_status) {
        case STATUS_CONFIRM:
            // Running tasks are stopped before the quit is requested. Hint and force boxes have no
            // cancel action and fall to the default.
            StopAllTasks();
            engine::Application::Quit();
            break;
        case STATUS_FIX:
            HideBox();
            break;
        default:
            break;
    }
}

void AssetsUpdate::Agree() {
    SetProgressAreaActive(true);
    // RotateTips runs only while this is set, so StartUpdate has to come after it; started
    // earlier, the rotation would end at once.
    confirm = true;
    Debugger::Log("<AssetsUpdate> 同意下载！");
    _rand.emplace(std::random_device{}());
    HideBox();
}

// Deletes two files under configPath and both resource directories. A path that does not exist, or
// whose check fails, is passed over.
void AssetsUpdate::Repair() {
    for (const char* file : {"version.txt", "user.txt"}) {
        const std::filesystem::path path = std::filesystem::path(AppConst::configPath) / file;
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) Delete(path);
    }
    for (const std::string& dir : {AppConst::resourcesPath, AppConst::tmpResourcesPath}) {
        if (dir.empty()) continue;
        const std::filesystem::path path = DirectoryPath(dir);
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) Delete(path);
    }
}

void AssetsUpdate::SetProgressAreaActive(bool active) {
    if (!_slider) return;
    // The slider's parent holds the whole progress area, so switching it takes the texts and the
    // bar along.
    engine::SceneObject* area = _slider->sceneObject()->parent();
    if (area) area->SetActive(active);
}

void AssetsUpdate::StartUpdate() {
    // Stops an earlier rotation first, so that repeated calls do not leave two tasks writing the
    // same texts.
    _tips.Stop();
    _tips = StartTask(RotateTips());
}

engine::Task AssetsUpdate::RotateTips() {
    int count = 0;
    while (confirm) {
        // Zero at the start, so the first tip appears without a wait; afterwards it is reached
        // again after 39 steps.
        if (count == 0) {
            ShowRandomTip();
            count = kTipDots;
        }
        co_await engine::Seconds(kDotSeconds);
        // The countdown picks the dots: 39 % 3 = 0 gives ".", 38 gives "...", 37 gives "..", and
        // so on. The last step, 1, gives "..", so the cycle runs on into the next tip's ".".
        SetText(_dot, DOT[size_t(count) % DOT.size()]);
        --count;
    }
}

void AssetsUpdate::ShowRandomTip() {
    // Below 2 the range 1 to _bibiMax - 1 would be empty, which the distribution does not allow.
    if (_bibiMax < 2) return;  // no tip numbers to draw from
    // The update may set confirm without the box; the generator is made then.
    if (!_rand) _rand.emplace(std::random_device{}());
    // _bibiMax itself is excluded: with 5, tips 1 to 4 are drawn, and the same one may come twice
    // in a row.
    std::uniform_int_distribution<int> tip(1, _bibiMax - 1);
    SetText(_bibi, Localization::Get("assetsUpdate_bibi_" + std::to_string(tip(*_rand))));
}

void AssetsUpdate::SetSpeed(double speed, std::int64_t currSize, std::int64_t maxSize) {
    // Set before EchoProgress, which reads this text back as the console line's detail. The speed
    // arrives in bytes per second and is shown in MB.
    SetText(_speed, Localization::Get("assetsUpdate_speed",
                                      {speed / kBytesPerMB, double(currSize) / kBytesPerMB,
                                       double(maxSize) / kBytesPerMB}));
    // 25 of 100 bytes give 0.25, shown as "25.00%"; a maxSize of 0 gives "0.00%".
    const double fraction = Fraction(double(currSize), double(maxSize));
    ShowProgress(fraction, PercentText(fraction));
    EchoProgress(fraction, "download", TextOf(_speed));
}

void AssetsUpdate::SetCopyProcess(int cuur, int max) {
    SetText(_speed, Localization::Get("250022"));
    const double fraction = Fraction(cuur, max);
    ShowProgress(fraction, PercentText(fraction));
    EchoProgress(fraction, "copy", TextOf(_speed));
}

// perc is a fraction like the others, but only the bar and the console follow it; the percentage
// and speed texts stay as they were.
void AssetsUpdate::UpdateProgress(const std::string&, float perc) {
    if (_slider) _slider->SetValue(perc);
    EchoProgress(perc, "load", "");
}

void AssetsUpdate::ShowProgress(double fraction, const std::string& percentText) {
    SetText(_progress, percentText);
    if (_slider) _slider->SetValue(float(fraction));
}

// One line per whole percent of a kind of progress, so the console stays readable.
void AssetsUpdate::EchoProgress(double fraction, std::string_view source,
                                const std::string& detail) {
    // Limits only what the console prints, to 0 through 1 with NaN or infinity as 0; the bar got
    // the caller's value.
    const double shown = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
    const int percent = int(std::floor(shown * 100));
    // 0.4512 and 0.4598 both floor to 45, so the second is silent unless the source changed. The
    // -1 left by ShowBox matches no percent, so the next call prints.
    if (percent == _echoedPercent && source == _echoedSource) return;
    _echoedPercent = percent;
    _echoedSource = source;
    std::string line = "<AssetsUpdate> " + PercentText(shown);
    if (!detail.empty()) line += "  " + detail;
    engine::Console::Info(line);
}

void AssetsUpdate::UpdateDone() {
    HideBox();
    SetProgressAreaActive(false);
    // Ends the tip loop's condition as well; StopAllTasks then stops the task without waiting for
    // its next step.
    confirm = false;
    StopAllTasks();
}

void AssetsUpdate::OnUpdate() {
    // Time does not add up while a gesture is playing, so the interval counts from the return to
    // idle.
    if (!_skeleton || _live2DIsWait) return;
    _live2DTimer += engine::Time::deltaTime();
    if (_live2DTimer > kGestureInterval) PlayGesture();
}

// Relies on OnUpdate having checked _skeleton.
void AssetsUpdate::PlayGesture() {
    _live2DTimer = 0;
    _live2DIsWait = true;
    // Subscribed before the animation is set, so that its completion cannot be missed.
    _gestureDone = _skeleton->onComplete().Subscribe(
        [this](int track, const std::string& animation) { OnGestureDone(track, animation); });
    // Without that animation the mark stays: the error is logged once, not every 20 s.
    _skeleton->SetAnimation(0, kGesture, false);
}

void AssetsUpdate::OnGestureDone(int track, const std::string& animation) {
    // Completions on other tracks or of other animations, such as the looping idle one, are
    // ignored and leave the gesture pending.
    if (track != 0 || animation != kGesture) return;
    if (_skeleton) _skeleton->SetAnimation(0, kIdle, true);
    _live2DIsWait = false;
    // Not needed until the next PlayGesture, which subscribes anew.
    _gestureDone.Cancel();
}

}  // namespace client
