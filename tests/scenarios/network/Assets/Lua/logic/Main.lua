-- The network as the scripts see it, against the dev game server the runner
-- started: connect, exchange, a server-side close, the reconnect with a resend
-- of what the server missed, and HTTP calls.
local Scenario = require("utils/Scenario")
local socket = require("socket.core")
local check, equal = Scenario.Check, Scenario.Equal

local host = "127.0.0.1"
local gamePort, httpPort = os.getenv("GC_GAME_PORT"), os.getenv("GC_HTTP_PORT")
local received, answers, reconnects = {}, {}, 0

Network = {}
function Network.Response(code, body)
  table.insert(received, { code = code, body = body, status = NetworkManager.instance.netStatus })
end
function Network.HttpResponse(err, msgID, text, dontDecode, param)
  answers[msgID] = { err = err, text = text, dontDecode = dontDecode, param = param }
end
function Network.OnReConnect() reconnects = reconnects + 1 end

Event = { Application = { LuaOnFocus = function() end, Pause = function() end,
                          Quit = function() end, BackClick = function() end } }

-- Frames go by, real time too, until the condition holds.
local function waitFor(what, condition)
  local deadline = socket.gettime() + 5
  while not condition() do
    if socket.gettime() > deadline then error("no " .. what .. " within 5 s") end
    socket.sleep(0.002)
    LuaTasks.NextFrame()
  end
end

local function nextEvent(what)
  local count = #received
  waitFor(what, function() return #received > count end)
  return received[count + 1]
end

local function url(path) return "http://" .. host .. ":" .. httpPort .. path end

function LuaStart()
  Scenario.Run(function()
    local net = NetworkManager.instance
    check(gamePort ~= nil and httpPort ~= nil, "dev server ports " .. tostring(gamePort) ..
          ", " .. tostring(httpPort))
    equal(net.netStatus, NetStatus.None, "status before connecting")
    net:SetIgnoreMsg("900")
    equal(net.ignoreMsgs[900], true, "ignore set seen from Lua")

    -- first connection: the event comes while the status shows it
    net:SendConnect(host, gamePort)
    local event = nextEvent("connection")
    equal(event.code, Protocal.CONNECT, "connection event")
    equal(event.status, NetStatus.NeedStopConnect, "status during the connection event")
    LuaTasks.NextFrame()
    equal(net.netStatus, NetStatus.None, "status settled")
    net:SendCache(0)
    equal(net.netStatus, NetStatus.Login, "logged in")

    -- messages: numbered, echoed with the server's sid
    net:Send(101, "hello")
    event = nextEvent("echo")
    equal(event.code, 101, "echo id")
    equal(event.body, "hello", "echo body")
    equal(net.cid, 1, "first message numbered")
    check(net.sid > 0, "sid taken from the server: " .. net.sid)
    net:Send(102, "")
    event = nextEvent("empty echo")
    equal(event.body, "", "empty body is an empty string")

    -- the server has closed after its second frame; the next send notices
    socket.sleep(0.2)
    LuaTasks.NextFrame()
    net:Send(103, "after the close")
    equal(reconnects, 1, "Network.OnReConnect called")
    equal(net.netStatus, NetStatus.OnReconnect, "reconnecting")
    equal(net.cid, 3, "the lost message was numbered and cached")

    net:SendConnect(host, gamePort)
    event = nextEvent("reconnection")
    equal(event.status, NetStatus.NeedStopReconnect, "status during the reconnection event")
    LuaTasks.NextFrame()
    equal(net.netStatus, NetStatus.WaitReconnect, "waiting for the login again")

    -- the server says what arrived; the cache fills the gap
    net:Send(900, "")
    event = nextEvent("server cid")
    equal(event.body, "2", "server received up to cid 2")
    net:SendCache(tonumber(event.body))
    equal(net.netStatus, NetStatus.Login, "logged in again")
    event = nextEvent("resent message's echo")
    equal(event.code, 103, "resent id")
    equal(event.body, "after the close", "resent body")

    -- HTTP through the network manager
    local param = { "kept" }
    net:AddHttpParam("a", "1", true)
    net:AddHttpParam("b", "2", false)
    net:HttpGet(1, url("/echo/query"), false, param)
    net:AddHttpParam("name", "值 x", true)
    net:HttpPostForm(2, url("/echo/form"), nil)
    net:HttpPostJson(3, url("/echo/json"), '{"n":1}', nil)
    net:HttpGet(4, url("/status/404"), true, nil)
    waitFor("HTTP answers", function()
      return answers[1] and answers[2] and answers[3] and answers[4]
    end)
    equal(answers[1].text, "a=1&b=2", "GET query")
    check(answers[1].param == param, "param handed back untouched")
    equal(answers[2].text, "application/x-www-form-urlencoded|name=%E5%80%BC+x", "form POST")
    equal(answers[3].text, 'text/json|{"n":1}', "JSON POST")
    equal(answers[4].err, 1, "404 is an error")
    equal(answers[4].text, "HTTP 404", "error text")
    equal(answers[4].dontDecode, true, "dontDecode handed back")

    -- texts collected by the scripts
    local caught
    net.catchCB = function(index) caught = index end
    net:CatchTarget()
    equal(caught, -1, "no texts yet")
    net:AddShowMsg('{"t":1}')
    net:CatchTarget()
    equal(caught, 0, "index of the last text")
  end)
end
