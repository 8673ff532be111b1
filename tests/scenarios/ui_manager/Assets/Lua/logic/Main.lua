-- The UI manager scenario: drives UIManager from Lua against the templates
-- of Assets/UI/Scenario and records what every module tells the scripts.
local Scenario = require("utils/Scenario")
local calls = {}

local function record(text) calls[#calls + 1] = text end
local function take()
    local seen = table.concat(calls, ", ")
    calls = {}
    return seen
end

UIMain = {}
local failing = nil  -- a callback that raises an error while set
for _, name in ipairs({"OnOpen", "OnClose", "OnHide", "OnShow"}) do
    UIMain[name] = function(uiName)
        record(name .. " " .. uiName)
        if failing == name then error("broken " .. name .. " " .. uiName) end
    end
end
function UIMain.OnEvent(uiName, id, control) record("OnEvent " .. uiName .. " " .. id .. " " .. control) end

local expect = Scenario.Equal

local ui
local function stack() return table.concat(ui:GetOpenStack(), " ") end
local function state(name)
    local module = ui:GetLoaded(name)
    if module == nil then return "unloaded" end
    return module.openState .. (module.sceneObject.activeSelf and " shown" or " hidden")
end
local function reset()
    ui:UnloadAllUI(false)
    ui:ClearStack()
    take()
end

local scenarios = {}

scenarios[#scenarios + 1] = function()  -- A, D, B and back
    reset()
    ui:Open("A")
    Scenario.Wait(1)
    ui:Open("D")
    Scenario.Wait(1)
    ui:Open("B")
    Scenario.Wait(1)
    expect(stack(), "A D B", "stack after A, D, B")
    expect(take(), "OnOpen A, OnOpen D, OnHide D, OnHide A, OnOpen B", "calls while opening")
    expect(state("A") .. ", " .. state("D"), "2 hidden, 2 hidden", "A and D under B")
    ui:Close("B")
    expect(stack(), "A D", "stack after closing B")
    expect(take(), "OnClose B, OnShow A, OnShow D", "calls when B closes")
    expect(state("A") .. ", " .. state("D") .. ", " .. state("B"), "2 shown, 2 shown, 0 hidden",
           "back to A and D")

    -- The shown top opened again shows again; the stack stays.
    ui:Open("D")
    expect(take(), "OnShow D", "D opened again")
    expect(stack(), "A D", "stack after D again")

    -- Closing what is not the top changes nothing.
    ui:Close("A")
    expect(state("A"), "2 shown", "A is not the top")
end

scenarios[#scenarios + 1] = function()  -- FREE modules stay outside the stack
    reset()
    ui:Open("A")
    ui:Open("F")
    ui:Open("D")
    Scenario.Wait(1)
    expect(stack(), "A D", "F not stacked")
    ui:Close("F")
    expect(state("F"), "0 hidden", "F closed from below the top")
    expect(stack(), "A D", "stack after closing F")
end

scenarios[#scenarios + 1] = function()  -- CloseAll with none, one and three names
    reset()
    ui:Open("F")
    ui:CloseAll()
    expect(state("F"), "1 shown", "no name: nothing closes")
    ui:Open("A")
    Scenario.Wait(1)
    ui:CloseAll()
    expect(state("F"), "2 shown", "one name: nothing closes")
    ui:Open("F2")
    ui:Open("D")
    ui:Open("B")
    Scenario.Wait(1)
    take()
    ui:CloseAll()
    expect(stack(), "A", "back to the bottom")
    expect(take(), "OnClose B, OnClose D, OnClose F, OnShow A", "calls of CloseAll")
    expect(state("F2"), "2 shown", "F2 survives CloseAll")
    expect(state("A"), "2 shown", "A shown again")
end

scenarios[#scenarios + 1] = function()  -- Open of a name below the top
    reset()
    ui:Open("A")
    ui:Open("D")
    ui:Open("B")
    Scenario.Wait(1)
    ui:Open("A")
    expect(stack(), "A", "back to A")
    expect(state("B") .. ", " .. state("D"), "0 hidden, 0 hidden", "B and D closed")
end

scenarios[#scenarios + 1] = function()  -- eviction at 16 loaded modules
    reset()
    ui:Open("Keep")
    ui:Close("Keep")
    ui:Open("A")
    ui:Open("E1")
    ui:StackPush("E2")  -- stacked by a script, closed
    ui:Open("E2")
    ui:Close("E2")
    ui:Open("E3")       -- stays open
    for i = 4, 13 do
        ui:Open("E" .. i)
        ui:Close("E" .. i)
    end
    ui:Close("E1")
    expect(ui:LoadedCount(), 15, "loaded before the sixteenth")
    ui:Open("E14")
    expect(ui:LoadedCount(), 15, "one evicted at sixteen")
    expect(state("E1"), "unloaded", "the least recently opened closed NORMAL module goes")
    for _, kept in ipairs({"Keep", "A", "E2", "E3"}) do
        expect(state(kept) ~= "unloaded", true, kept .. " is never evicted")
    end
    ui:Open("E15")
    expect(state("E4"), "unloaded", "the next one goes with the next open")
    ui:Open("E5")  -- reopened: now the most recent
    ui:Close("E5")
    ui:Open("E16")
    expect(state("E6"), "unloaded", "reopening moves a module to the end")
    expect(state("E5"), "0 hidden", "E5 kept after reopening")
    expect(ui:LoadedCount(), 15, "one evicted per open")
end

scenarios[#scenarios + 1] = function()  -- GetLastFull
    reset()
    expect(ui:GetLastFull(), nil, "no module")
    ui:Open("FullB")
    expect(ui:GetLastFull().uiName, "FullB", "the only module")
    reset()
    ui:Open("FullA")
    ui:Open("Pop")
    ui:Open("FullB")
    expect(ui:GetLastFull().uiName, "FullA", "beneath the last opened")
end

scenarios[#scenarios + 1] = function()  -- the back key
    reset()
    ui:Open("A")
    ui:Open("N")
    ui:Open("Blk")
    ui:Open("Ign")
    Scenario.Wait(1)
    expect(ui:PopBackDlg(), nil, "Block above NORMAL answers none")
    expect(ui:HasBlocklDlg(), true, "a visible Block module")
    ui:Close("Blk")
    expect(ui:PopBackDlg().name, "N", "N answers once Blk is gone")
    expect(ui:HasBlocklDlg(), false, "no Block module left")
end

scenarios[#scenarios + 1] = function()  -- bloom requests
    reset()
    local bloom = ui._bloomScript
    ui:Open("F")
    expect(bloom.enabled, false, "a module without bloom")
    ui:FxSetBloom(true)
    ui:FxSetBloom(true)
    ui:FxSetBloom(false)
    expect(bloom.enabled, true, "one request left")
    ui:FxSetBloom(false)
    expect(bloom.enabled, false, "no request and no bloom module")
    ui:Open("Glow")
    expect(bloom.enabled, true, "a module with bloom opened last")
    ui:FxSetBloom(true)
    ui:FxSetBloom(false)
    expect(bloom.enabled, true, "the bloom module keeps it on")
end

scenarios[#scenarios + 1] = function()  -- saving and rebuilding the stack
    reset()
    for _, name in ipairs({"A", "D", "B", "C"}) do ui:StackPush(name) end
    ui:BackupStack("B")
    ui:ClearStack()
    ui:RecoverStackByBackup()
    expect(stack(), "A D", "backup below B")
    ui:BackupStack("Z")
    ui:RecoverStackByBackup()
    expect(stack(), "A D", "a full copy without Z")

    reset()
    for _, name in ipairs({"A", "B", "C"}) do
        ui:Open(name)
        Scenario.Wait(1)
    end
    take()
    ui:StackReplace("B", true, {"X"})
    expect(stack(), "X B C", "replaced below B")
    expect(state("A") .. ", " .. state("B"), "0 hidden, 2 hidden", "A closed, B kept")
    expect(take(), "OnClose A", "calls of StackReplace")

    expect(ui:StackBack("X"), true, "back to X")
    expect(stack(), "X", "above X removed")
    expect(state("B") .. ", " .. state("C"), "0 hidden, 0 hidden", "B and C closed")
end

scenarios[#scenarios + 1] = function()  -- unloading on close, and a template of another name
    reset()
    ui:Open("Gone")
    ui:Close("Gone")
    expect(state("Gone"), "unloaded", "DESTROYONCLOSE unloads")
    expect(ui:Open("Wrong"), nil, "a module named otherwise")
    expect(state("Wrong"), "unloaded", "nothing registered")
    expect(state("Other"), "unloaded", "nor under its own name")
end

scenarios[#scenarios + 1] = function()  -- a failing callback does not stop the manager
    reset()
    ui:Open("A")
    ui:Open("D")
    Scenario.Wait(1)
    failing = "OnHide"
    ui:Open("B")
    failing = nil
    Scenario.Wait(1)
    expect(take(), "OnOpen A, OnOpen D, OnHide D, OnHide A, OnOpen B", "every step ran")
    expect(stack(), "A D B", "stack after the failures")
end

function LuaStart()
    ui = UIManager.instance
    Scenario.Run(function()
        for _, scenario in ipairs(scenarios) do scenario() end
    end)
end
