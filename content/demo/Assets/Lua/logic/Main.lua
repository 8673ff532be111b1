-- The demo's main script (run once the Lua bridge exists).
Main = {}
function LuaStart()
end
