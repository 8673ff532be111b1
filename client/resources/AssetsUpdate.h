#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace client {

// The screen shown while the client starts and updates its content: progress
// bar, percentage and speed, rotating tips, the character, and one dialog box
// that asks for the download, offers the repair, hints at a network error or
// forces an application update.
class AssetsUpdate : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "AssetsUpdate"; }

    // What the dialog shows.
    static constexpr int STATUS_NONE = -1;
    static constexpr int STATUS_CONFIRM = 1;
    static constexpr int STATUS_FIX = 2;
    static constexpr int STATUS_HINT = 3;
    static constexpr int STATUS_FORCE = 4;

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

  private:
    int _status = STATUS_NONE;
};

}  // namespace client
