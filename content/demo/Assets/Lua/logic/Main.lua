-- The demo's main script.
Main = {}
require("logic/UIDemo")

function LuaStart()
    UIDemo.Start()
end
