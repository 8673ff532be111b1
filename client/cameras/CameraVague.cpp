/*
 * Raises its start and end notifications around a frame's end, then hands a non-empty callback a
 * null texture.
 */
#include "client/cameras/CameraVague.h"

namespace client {

bool CameraVague::Spawn(UISystem*) {
    return true;
}

void CameraVague::DeSpawn(UISystem*) {}

void CameraVague::Clear() {}

engine::Task CameraVague::CutAndSave(CaptureCallback callBack) {
    onStartBlur.Raise();
    co_await engine::EndOfFrame();
    onEndBlur.Raise();
    if (callBack) callBack(nullptr);
}

}  // namespace client
