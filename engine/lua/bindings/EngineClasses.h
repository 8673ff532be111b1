#pragma once

namespace engine::lua {

class LuaState;

// The engine classes a script needs to drive a client: objects and their
// components, nodes, the frame clock, the application and the input.
void BindEngineClasses(LuaState& vm);

// Parts of it, one per source file.
void BindSceneClasses(LuaState& vm);
void BindPlatformClasses(LuaState& vm);

}  // namespace engine::lua
