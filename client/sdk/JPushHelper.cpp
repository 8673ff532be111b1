#include "client/sdk/JPushHelper.h"

#include "client/base/StubTrace.h"

namespace client {

void JPushHelper::OnCreate() {
    StubTrace::Record("JPushHelper.OnCreate");
}

void JPushHelper::OnStart() {
    instance = this;
}

void JPushHelper::OnDestroy() {
    StubTrace::Record("JPushHelper.OnDestroy");
    Manager::OnDestroy();
}

void JPushHelper::SDKInit() {
    StubTrace::Record("JPushHelper.SDKInit");
}

}  // namespace client
