/*
 * Remembers which dialog was asked for last and records progress calls in StubTrace. The Show
 * methods set the status that SelectUpdate later reads.
 */
#include "client/resources/AssetsUpdate.h"

#include "client/startup/StubTrace.h"

namespace client {

void AssetsUpdate::ShowConfirmBox(std::int64_t) {
    _status = STATUS_CONFIRM;
}
void AssetsUpdate::ShowFixBox() {
    _status = STATUS_FIX;
}
void AssetsUpdate::ShowHintBox(const std::string&, const std::string&) {
    _status = STATUS_HINT;
}
void AssetsUpdate::ShowForceBox() {
    _status = STATUS_FORCE;
}
void AssetsUpdate::HideCancelBtn() {}
void AssetsUpdate::SelectUpdate() {
    // Agreement counts just for the download dialog; with another status the call changes nothing.
    // Once set, confirm is not cleared in this class.
    if (_status == STATUS_CONFIRM) confirm = true;
}
void AssetsUpdate::SelectExit() {}
void AssetsUpdate::StartUpdate() {}
void AssetsUpdate::SetSpeed(double, std::int64_t, std::int64_t) {}
void AssetsUpdate::SetCopyProcess(int, int) {}

void AssetsUpdate::UpdateProgress(const std::string& hintText, float) {
    StubTrace::Record("AssetsUpdate.UpdateProgress(" + hintText + ")");
}

void AssetsUpdate::UpdateDone() {
    StubTrace::Record("AssetsUpdate.UpdateDone");
}

}  // namespace client
