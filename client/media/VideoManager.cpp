#include "client/media/VideoManager.h"

#include "client/base/StubTrace.h"

namespace client {

void VideoManager::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("VideoManager.OnCreate");
}

void VideoManager::OnDestroy() {
    StubTrace::Record("VideoManager.OnDestroy");
    Manager::OnDestroy();
}

void VideoManager::Init() {
    StubTrace::Record("VideoManager.Init");
}

}  // namespace client
