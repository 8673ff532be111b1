-- The Lua bridge as the scripts see it: extension modules, loader, entry
-- points, beats, the exposed classes.
local Scenario = require("utils/Scenario")
local check, equal = Scenario.Check, Scenario.Equal

local updates, fixedSteps, lateUpdates = 0, 0, 0
UpdateBeat:Add(function() updates = updates + 1 end)
LateUpdateBeat:Add(function() lateUpdates = lateUpdates + 1 end)
FixedUpdateBeat:Add(function() fixedSteps = fixedSteps + 1 end)

local starts = 0
local mainFrame = Time.frameCount

Echo = {}
function Echo.Join(a, b, c) Echo.last = table.concat({ tostring(a), tostring(b), tostring(c) }, ",") end

Event = { Application = { LuaOnFocus = function() end, Pause = function() end,
                          Quit = function() end, BackClick = function() end } }

function LuaStart()
  starts = starts + 1
  Scenario.Run(function()
    local bundles = AppConst.resourceMode ~= 0
    print("resource mode " .. AppConst.resourceMode .. ", scripts " .. LuaManager.instance.cpuTypeStr)
    equal(LuaManager.instance.cpuTypeStr, bundles and "64_" or "32_", "script bundle prefix")

    -- extension modules
    local lpeg = require("lpeg")
    equal(lpeg.match(lpeg.C(lpeg.R("az") ^ 1), "bridge42"), "bridge", "lpeg match")
    equal(require("bit").bxor(5, 3), 6, "bit.bxor")
    check(require("socket.core").gettime() > 0, "socket.gettime")
    equal(require("cjson").decode(require("cjson").encode({ a = { 1, 2 } })).a[2], 2, "cjson round trip")
    equal(require("cjson.safe").decode("{oops"), nil, "cjson.safe on bad JSON")
    equal(type(require("pb").decode), "function", "pb")

    -- loader: a module of another group, and a missing one named in its error
    equal(require("utils/Scenario"), Scenario, "require gives the loaded module")
    local ok, message = pcall(require, "logic/Missing")
    check(not ok and message:find('script "logic/Missing" not found', 1, true) ~= nil,
          "missing script named: " .. tostring(message))

    -- entry points called by the client and by the scripts
    equal(starts, 1, "LuaStart called once")
    LuaManager.instance:Call("Echo.Join", 1, "two", true)
    equal(Echo.last, "1,two,true", "Call with three arguments")
    equal(LuaManager.instance:GetFunction("Echo.Nope", false), nil, "missing function")

    -- beats: running since the frame after Init, every frame and fixed step
    local before, frame = updates, Time.frameCount
    Scenario.Wait(3)
    equal(updates - before, Time.frameCount - frame, "one update beat per frame")
    check(lateUpdates >= updates - 1 and fixedSteps > 0, "late-update and fixed-update beats")
    check(mainFrame < frame, "main script ran before LuaStart's frame")

    -- engine classes
    local game = LuaManager.instance.sceneObject
    equal(game.name, "Game", "the start-up object")
    check(game:GetComponent(Boot) ~= nil, "Boot found by class")
    local child = SceneObject.Create("probe", game)
    child.node.localPosition = Vector3.New(1, 2, 3) * 2
    equal(child.node.localPosition.z, 6, "node position")
    equal(game:Find("probe"), child, "found by path")
    Object.Destroy(child)
    Scenario.Wait(1)
    equal(game:Find("probe"), nil, "destroyed at the end of the frame")
  end)
end
