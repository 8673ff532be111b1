/*
 * Registers Animator with the reflection layer as a saved class based on Behaviour, with its Play
 * method exposed by name.
 */
#include "engine/animation/Module.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Class.h"

namespace engine {

reflect::Module AnimationModule() {
    return {.name = "animation", .describe = [] {
                reflect::Class<Animator, reflect::Use::Saved>("Animator")
                    .Base<Behaviour>()
                    .Method("Play", &Animator::Play);
            }};
}

}  // namespace engine
