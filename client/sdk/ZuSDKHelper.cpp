/*
 * Leaves a trace record for each call and does nothing else itself; the base OnCreate runs before
 * the record, the base OnDestroy after.
 */
#include "client/sdk/ZuSDKHelper.h"

#include "client/startup/StubTrace.h"

namespace client {

void ZuSDKHelper::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("ZuSDKHelper.OnCreate");
}

void ZuSDKHelper::OnDestroy() {
    StubTrace::Record("ZuSDKHelper.OnDestroy");
    Manager::OnDestroy();
}

void ZuSDKHelper::SDKInit() {
    StubTrace::Record("ZuSDKHelper.SDKInit");
}

void ZuSDKHelper::ExitGame() {
    StubTrace::Record("ZuSDKHelper.ExitGame");
}

}  // namespace client
