/*
 * Converts event values to and from Lua: Push picks the conversion by the type the variant holds,
 * Check by the Lua type at the index.
 */
#include "client/ui/UIEventValue.h"

namespace engine::lua {

void Stack<client::UIEventValue>::Push(lua_State* L, const client::UIEventValue& value) {
    std::visit(
        [L](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                lua_pushnil(L);
            } else if constexpr (std::is_same_v<V, engine::Ref<engine::Object>>) {
                detail::PushArg(L, v.get());
            } else if constexpr (std::is_same_v<V, std::shared_ptr<const client::UIEventRecord>>) {
                v->Push(L);
            } else {
                detail::PushArg(L, v);
            }
        },
        value.value());
}

client::UIEventValue Stack<client::UIEventValue>::Check(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return {};
        case LUA_TNUMBER:
            return lua_tonumber(L, index);
        case LUA_TBOOLEAN:
            // The comparison makes a bool; lua_toboolean's int would select the number constructor
            // and turn true into 1.
            return lua_toboolean(L, index) != 0;
        case LUA_TSTRING:
            return Stack<std::string>::Check(L, index);
        default:
            // Tables, functions and userdata stay script values; vectors are not turned back into
            // Vector2 or Vector3.
            return Stack<LuaValue>::Check(L, index);
    }
}

}  // namespace engine::lua
