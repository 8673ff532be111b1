/*
 * Keeps no state; CutAndSave finishes without invoking the callback it is given.
 */
#include "client/cameras/CameraVague.h"

namespace client {

bool CameraVague::Spawn(UISystem*) {
    return true;
}

void CameraVague::DeSpawn(UISystem*) {}

void CameraVague::Clear() {}

engine::Task CameraVague::CutAndSave(CaptureCallback) {
    co_return;
}

}  // namespace client
