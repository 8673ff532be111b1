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
for _, uiName in ipairs({"UI_Login", "UI_Main", "UI_Dialog", "UI_Overlay", "UI_Lists", "UI_Texts"}) do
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
    if uiName == "UI_Lists" then
        UIDemo.listsShowing = true
        UIDemo.OpenLists(object)
    end
    if uiName == "UI_Main" then
        UIDemo.mainShowing = true
        manager():Open("UI_Overlay")
        manager():Open("UI_Dialog")
    elseif uiName == "UI_Dialog" then
        LuaTasks.Start(function()
            for _ = 1, MAIN_SCREEN_FRAMES do LuaTasks.NextFrame() end
            while UIDemo.listsShowing do LuaTasks.NextFrame() end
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
    -- The wave filling rolls on by itself once drawn.
    local waveObject = object:Find("Wave")
    local wave = waveObject and waveObject:GetComponent(UIAmplitude)
    if wave then
        wave:InitData()
        wave:DrawBoDongAnim()
    end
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
    if uiName == "UI_Lists" then UIDemo.listsShowing = false end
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

-- The lists screen: a 100,000-row list that this script fills as rows come
-- into view (53) and moves halfway down by itself, and a chat log whose messages it
-- writes and sizes (55).
local LIST_ROWS = 100000
-- How long the lists screen stays up before it closes by itself.
local LISTS_FRAMES = 600
local CHAT_LINES = 40

local function sceneObjectOf(item)
    local ok, object = pcall(function() return item.sceneObject end)
    return ok and object or item
end

local function setLabel(item, text)
    local label = sceneObjectOf(item):Find("Label")
    if label then label:GetComponent(Text).text = text end
end

local function remask(mask)
    mask.enabled = false
    mask.enabled = true
end

-- Five tabs, one panel each; the carousel, pager and arc row are set up the
-- first time they are shown.
local PANELS = {"ListView", "ChatView", "CarouselView", "PagerView", "ArcView"}
local CARDS = 12
local shown = {}
local cards = {}

local function showTab(object, tab)
    for i, name in ipairs(PANELS) do object:Find(name):SetActive(i == tab) end
    log("lists: tab " .. PANELS[tab])
    if shown[tab] then return end
    shown[tab] = true
    if PANELS[tab] == "CarouselView" then
        local circle = object:Find("CarouselView"):GetComponent(UICircleView)
        circle:SetDataCount(CARDS, true)
        circle:MoveToIndex(1)
    elseif PANELS[tab] == "PagerView" then
        local pager = object:Find("PagerView"):GetComponent(UIPageView)
        pager:SetPageCount(3)
        pager:PageTo(1)
    elseif PANELS[tab] == "ArcView" then
        object:Find("ArcView"):GetComponent(ArcContent):ResetItems()
    end
end

-- Each card's line (at its left edge) points at the card before it.
local function linkCard(index, rect)
    cards[index] = rect
    local function link(from, to)
        if not cards[from] or not cards[to] then return end
        local line = cards[from].sceneObject:Find("Line")
        if line then line:GetComponent(UICircleView_LinkLine):SetLink(cards[to]) end
    end
    link(index, (index - 2) % CARDS + 1)
    link(index % CARDS + 1, index)
end

function UIDemo.OpenLists(object)
    local list = object:Find("ListView/Content"):GetComponent(UIWrapContent)
    local chat = object:Find("ChatView/Content"):GetComponent(UIWrapVarContent)
    local scroll = object:Find("ListView"):GetComponent(UIScrollView)
    UIDemo.lists = object
    list:SetDataNum(LIST_ROWS)
    chat:AddNumber(CHAT_LINES)
    chat:ScrollHowMove(0)
    -- The masks take the items made after they were enabled.
    UIDemo.listMask = object:Find("ListView"):GetComponent(SmoothMask)
    remask(object:Find("ChatView"):GetComponent(SmoothMask))
    LuaTasks.Start(function()
        for _ = 1, 20 do LuaTasks.NextFrame() end
        -- A scripted scroll: halfway down the list, then a little further each frame.
        scroll.verticalNormalizedPosition = 0.5
        for _ = 1, 30 do
            LuaTasks.NextFrame()
            scroll.verticalNormalizedPosition = scroll.verticalNormalizedPosition - 0.00002
        end
        chat:ScrollTo(1)
        for _ = 1, LISTS_FRAMES do LuaTasks.NextFrame() end
        if UIDemo.listsShowing then manager():Close("UI_Lists") end
    end, "demo-lists-scroll")
end

local function onListsEvent(eventID, controlID, value)
    if eventID == UIEVENT.WRAPCONTENT_ONITEMUPDATE then
        setLabel(value[1], string.format("Item %05d", value[0] + 1))
    elseif eventID == UIEVENT.WRAPCONTENT_ONINITDONE then
        log("lists: rows built")
        if UIDemo.listMask then remask(UIDemo.listMask) end
    elseif eventID == UIEVENT.UIEVENT_UIWRAPVARCONTENT_ADD and value[0] > 0 then
        local index, item = value[0], value[1]
        local rect = sceneObjectOf(item).node
        rect.sizeDelta = Vector2.New(560, 50 + (index % 3) * 30)
        setLabel(item, "消息 " .. index)
    elseif eventID == UIEVENT.UISCROLLVIEW_DRAG then
        log("lists: drag " .. controlID .. " " .. tostring(value))
    elseif eventID == UIEVENT.UIBUTTON_CLICK and controlID >= 11 then
        showTab(UIDemo.lists, controlID - 10)
    elseif eventID == UIEVENT.UICIRCLEVIEW_ITEM_UPDTATE then
        setLabel(value[1], tostring(value[0]))
        linkCard(value[0], value[1])
    elseif eventID == UIEVENT.UICIRCLEVIEW_SELECTED then
        log("lists: card " .. value[0] .. " selected")
    elseif eventID == UIEVENT.UIPAGEVIEW_ONPAGEUPDATE then
        setLabel(value[1], "第 " .. (value[0] + 1) .. " 页")
    elseif eventID == UIEVENT.ARCCONTENT_FOCUSON and UIDemo.focus ~= value[0] then
        UIDemo.focus = value[0]
        log("lists: arc item " .. (value[0] + 1) .. " in focus")
    end
end

function UIMain.OnEvent(uiName, eventID, controlID, value, object)
    if uiName == "UI_Lists" then return onListsEvent(eventID, controlID, value) end
    log("OnEvent " .. uiName .. " " .. eventID .. " " .. controlID)
    if uiName == "UI_Login" and eventID == UIEVENT.UIBUTTON_CLICK then
        manager():Open("UI_Main")
        DemoNet.Start()
    elseif uiName == "UI_Main" and eventID == UIEVENT.UIBUTTON_CLICK and controlID == 4 then
        manager():Open("UI_Lists")
    end
end

return UIDemo
