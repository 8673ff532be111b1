/*
 * Connects a behaviour to the tasks it owns and to the player that drives it. StartTask keeps a
 * shared context in tasks_ and runs the first step at once, while the stop methods cancel
 * contexts. The destructor cancels what is left, then gives up the update slot so the player holds
 * no dangling pointer.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"

namespace engine {

Behaviour::~Behaviour() {
    StopAllTasks();
    if (updateSlot_ >= 0) {
        if (Player* p = Player::Current()) p->Unregister(this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (sceneObject()) sceneObject()->RefreshBehaviour(this);
}

TaskHandle Behaviour::StartTask(Task task) {
    if (!task.valid()) return {};
    SceneObject* owner = sceneObject();
    Player* player = Player::Current();
    if (!owner || !owner->activeInHierarchy() || destroyed_ || !player) {
        Console::Error("Task could not be started: \"" +
                       (owner ? owner->name() : std::string("?")) + "\" is not active");
        return {};
    }
    auto context = std::make_shared<TaskContext>(this, std::move(task), &player->tasks());
    // Listed before Start, so a first step that calls StopAllTasks also cancels itself.
    tasks_.push_back(context);
    context->Start();
    return TaskHandle(context);
}

void Behaviour::StopTask(const TaskHandle& handle) {
    auto context = handle.context().lock();
    // A handle from another behaviour is ignored.
    if (context && context->owner() == this) context->Cancel();
}

void Behaviour::StopAllTasks() {
    // Cancelling walks a local list, so changes to tasks_ meanwhile cannot upset the loop.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& t : tasks) t->Cancel();
}

size_t Behaviour::runningTaskCount() const {
    return tasks_.size();
}

}  // namespace engine
