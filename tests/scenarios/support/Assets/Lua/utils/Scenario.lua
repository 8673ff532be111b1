-- The helpers of the scenario tests: checks, waiting frames, and the end.
local Scenario = { failures = 0, checks = 0 }

function Scenario.Check(condition, what)
  Scenario.checks = Scenario.checks + 1
  if not condition then Scenario.failures = Scenario.failures + 1 end
  print((condition and "ok   " or "FAIL ") .. what)
end

function Scenario.Equal(actual, expected, what)
  Scenario.Check(actual == expected,
                 what .. " (" .. tostring(actual) .. ", expected " .. tostring(expected) .. ")")
end

-- Inside Run only: waits that many frames.
function Scenario.Wait(frames)
  LuaTasks.Frames(frames)
end

-- Runs body as a task and quits the client when it ends, with 0 when every
-- check held.
function Scenario.Run(body)
  LuaTasks.Start(function()
    local ok, message = pcall(body)
    if not ok then Scenario.Check(false, "error: " .. tostring(message)) end
    local passed = Scenario.failures == 0 and Scenario.checks > 0
    print(passed and "scenario passed" or "scenario failed")
    Application.Quit(passed and 0 or 1)
  end)
end

return Scenario
