-- The demo's main script: says hello, counts the beats and answers the
-- client's entry points; logic/UIDemo opens the demo's screens, logic/DemoNet
-- talks to the game server once the login button is pressed.

local frames, fixedSteps = 0, 0

UpdateBeat:Add(function(deltaTime)
  frames = frames + 1
  if frames % 60 == 0 then
    print(string.format("demo: %d frames, %d fixed steps, %.2f s", frames, fixedSteps, Time.time))
  end
end)
FixedUpdateBeat:Add(function() fixedSteps = fixedSteps + 1 end)

require("logic/DemoVersion")
require("logic/UIDemo")
require("logic/DemoNet")

print("demo: logic/Main runs (resource mode " .. AppConst.resourceMode .. ", scripts " ..
      LuaManager.instance.cpuTypeStr .. ")")

function LuaStart()
  print("demo: LuaStart")
  UIDemo.Start()
end

-- The network manager's entry points.
Network = {
  Response = function(code, body)
    print("demo: network " .. code .. (body and (" (" .. #body .. " bytes)") or ""))
    DemoNet.Response(code, body)
  end,
  HttpResponse = function(err, msgID, text)
    print("demo: http " .. msgID .. " error " .. err)
    DemoNet.HttpResponse(err, msgID, text)
  end,
  OnReConnect = function() DemoNet.OnReConnect() end,
}

Event = {
  Application = {
    LuaOnFocus = function(focused) print("demo: focus " .. tostring(focused)) end,
    Pause = function(paused) print("demo: pause " .. tostring(paused)) end,
    Quit = function() print("demo: quit after " .. frames .. " frames") end,
    BackClick = function() Application.Quit(0) end,
  },
}

-- The publisher SDK's answers (login, pay, CDN list ...) arrive here.
SDKHelper = {
  OnEvent = function(name, value) print("demo: sdk " .. name .. " " .. tostring(value)) end,
}
