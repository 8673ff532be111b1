/*
 * Adds a trace entry to the manager's creation and destruction, inside the lifetime the base class
 * sets up.
 */
#include "client/resources/ThreadManager.h"

#include "client/startup/StubTrace.h"

namespace client {

void ThreadManager::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("ThreadManager.OnCreate");
}

void ThreadManager::OnDestroy() {
    StubTrace::Record("ThreadManager.OnDestroy");
    Manager::OnDestroy();
}

}  // namespace client
