#pragma once

// Everything needed to bind classes and call into Lua. Runtime headers that
// only hold references include engine/lua/Reference.h or LuaState.h instead.

#include "engine/lua/Bind.h"
#include "engine/lua/Error.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/Reference.h"
#include "engine/lua/Stack.h"
#include "engine/lua/StackClass.h"
#include "engine/lua/StackRef.h"
