-- The demo's screens: the login screen opens after LuaStart and the intro
-- film; its button (a player's click, or the input script's) leads to the
-- main screen, which brings up the overlay and a dialog; a moment later (long
-- enough to be seen)
-- the dialog is closed and the main screen goes back to the login screen. The
-- button also starts the talk with the game server (logic/DemoNet), which
-- ends the run only once the main screen is gone.
UIDemo = {mainShowing = false}

-- About two seconds at 60 frames a second.
local MAIN_SCREEN_FRAMES = 120
UIMain = UIMain or {}

local function log(text)
    Debugger.Log("<UIDemo> " .. text)
end

-- Each module's own functions.
for _, uiName in ipairs({"UI_Login", "UI_Main", "UI_Dialog", "UI_Overlay"}) do
    _G[uiName] = {
        OnInit = function() log(uiName .. ".OnInit") end,
        OnDestroy = function() log(uiName .. ".OnDestroy") end,
    }
end

local function manager()
    return UIManager.instance
end

-- The intro film plays full screen first (its skip control stops it); the
-- login screen opens once it has ended either way.
local INTRO_VIDEO = 1

function UIDemo.Start()
    local intro = VideoManager.instance and VideoManager.instance:DOPlay(INTRO_VIDEO, true, nil)
    if not intro then
        manager():Open("UI_Login")
        return
    end
    LuaTasks.Start(function()
        repeat
            LuaTasks.NextFrame()
        until intro.itemType == VideoType.finish or intro.itemType == VideoType.empty
        print("demo: intro ended")
        manager():Open("UI_Login")
    end, "demo-intro")
end

-- Music for each screen (the audio manager crosses from one to the next) and
-- a greeting on the login screen.
local music = {UI_Login = "bgm_title", UI_Main = "bgm_main"}

function UIMain.OnOpen(uiName, object)
    log("OnOpen " .. uiName)
    if music[uiName] then AudioManager.instance:Play(music[uiName], uiName, -1, -1, false) end
    if uiName == "UI_Login" then VoiceManager.instance:Play("hello", uiName, 1, 0, 0.6) end
    if uiName == "UI_Main" then
        UIDemo.mainShowing = true
        manager():Open("UI_Overlay")
        manager():Open("UI_Dialog")
    elseif uiName == "UI_Dialog" then
        LuaTasks.Start(function()
            for _ = 1, MAIN_SCREEN_FRAMES do LuaTasks.NextFrame() end
            manager():Close("UI_Dialog")
            manager():Close("UI_Main")
            UIDemo.mainShowing = false
        end, "demo-main-screen")
    end
end

function UIMain.OnClose(uiName)
    log("OnClose " .. uiName)
end

function UIMain.OnHide(uiName)
    log("OnHide " .. uiName)
end

function UIMain.OnShow(uiName)
    log("OnShow " .. uiName)
    if uiName == "UI_Login" then
        log("stack " .. table.concat(manager():GetOpenStack(), " "))
    end
end

function UIMain.OnEvent(uiName, eventID, controlID, value, object)
    log("OnEvent " .. uiName .. " " .. eventID .. " " .. controlID)
    if uiName == "UI_Login" and eventID == UIEVENT.UIBUTTON_CLICK then
        manager():Open("UI_Main")
        DemoNet.Start()
    end
end

return UIDemo
