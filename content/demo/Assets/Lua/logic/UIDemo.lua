-- The demo's screens: the login screen opens after LuaStart; its button (a
-- player's click, or the input script's) leads to the main screen, which
-- brings up the overlay and a dialog; a moment later (long enough to be seen)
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
for _, uiName in ipairs({"UI_Login", "UI_Main", "UI_Dialog", "UI_Overlay", "UI_Texts"}) do
    _G[uiName] = {
        OnInit = function() log(uiName .. ".OnInit") end,
        OnDestroy = function() log(uiName .. ".OnDestroy") end,
    }
end

local function manager()
    return UIManager.instance
end

function UIDemo.Start()
    manager():Open("UI_Login")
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
            -- The text screen comes next and ends the main part when it closes.
            manager():Open("UI_Texts")
        end, "demo-main-screen")
    elseif uiName == "UI_Texts" then
        UIDemo.ShowTexts(object)
    end
end

-- About three seconds of the text widgets; a click on the help link (the
-- input script's) greys the panel out.
local TEXTS_SCREEN_FRAMES = 180

function UIDemo.ShowTexts(object)
    local linkObject = object:Find("HelpLink")
    local link = linkObject and linkObject:GetComponent(UIRichText)
    -- The grey material's shader is an asset of its own: loaded with the module.
    object:GetComponent(ResModuleUtility):LoadShader("UI-SpriteGray", false)
    local grayObject = object:Find("GrayPanel")
    local gray = grayObject and grayObject:GetComponent(GroupGrayHelper)
    if link then
        link.onLinkClick = function(argument)
            print("link " .. argument)
            if gray then gray:SetGray(true) end
        end
    end
    LuaTasks.Start(function()
        for _ = 1, TEXTS_SCREEN_FRAMES do LuaTasks.NextFrame() end
        manager():Close("UI_Texts")
        UIDemo.mainShowing = false
    end, "demo-texts-screen")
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
