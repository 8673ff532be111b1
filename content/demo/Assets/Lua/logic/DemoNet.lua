-- The demo's talk with the game server, started by the login button: the
-- server picked from the development list (AppConst.loginOverride), or else
-- the login address of the version service, names the server; connect, send one
-- message, print the answer, and end the run a second later, once the main
-- screen has gone. Without a version service (no MainURL) there is nobody to
-- talk to and the run ends the same way.
local cjson = require("cjson.safe")
local socket = require("socket.core")

DemoNet = {}

local BASE_REQUEST, GATE_REQUEST = 1, 2
local HELLO = 101
local ANSWER_SECONDS = 10
local started, finished = false, false

local function net()
  return NetworkManager.instance
end

local function finish(code, text)
  if finished then return end
  finished = true
  print("demo: " .. text)
  LuaTasks.Start(function()
    LuaTasks.RealSeconds(1)
    while UIDemo.mainShowing do LuaTasks.NextFrame() end
    print("demo: quitting with " .. code)
    Application.Quit(code)
  end, "demo-quit")
end

local function askGate(url)
  print("demo: asking " .. url .. " for the game server")
  net():HttpGet(GATE_REQUEST, url, false, nil)
end

function DemoNet.Start()
  if started then return end
  started = true
  -- Wall-clock time: with --sim the frames' seconds run ahead of the network.
  local deadline = socket.gettime() + ANSWER_SECONDS
  LuaTasks.Start(function()
    while not finished and socket.gettime() < deadline do LuaTasks.NextFrame() end
    finish(1, "no answer from the game server within " .. ANSWER_SECONDS .. " s")
  end, "demo-net-watch")
  -- A server picked from the development list comes first.
  if AppConst.loginOverride then
    print("demo: connecting to the chosen server " .. AppConst.loginHost .. ":" .. AppConst.loginPort)
    return net():SendConnect(AppConst.loginHost, AppConst.loginPort)
  end
  -- The update asked the version service and kept its login address.
  if AppConst.gateURL ~= "" then return askGate(AppConst.gateURL) end
  -- No update ran (resource mode 0, or nothing to update): ask the service here.
  if AppConst.mainURL ~= "" then
    print("demo: asking " .. AppConst.mainURL .. " for the version service")
    return net():HttpGet(BASE_REQUEST, AppConst.mainURL, false, nil)
  end
  finish(0, "no game server to talk to (no MainURL in app.txt)")
end

function DemoNet.HttpResponse(err, msgID, text)
  if err ~= 0 then
    return finish(1, "HTTP request " .. msgID .. " failed: " .. tostring(text))
  end
  if msgID == BASE_REQUEST then return askGate(text .. "/login2") end
  local gate = cjson.decode(text)
  if type(gate) ~= "table" or not gate.host or not gate.port then
    return finish(1, "no game server in the login answer " .. tostring(text))
  end
  print("demo: connecting to " .. gate.host .. ":" .. gate.port)
  net():SendConnect(gate.host, tostring(gate.port))
end

function DemoNet.Response(code, body)
  if code == Protocal.CONNECT then
    -- The connection event comes while the status still shows the connect;
    -- log in once it has settled.
    LuaTasks.Start(function()
      LuaTasks.NextFrame()
      net():SendCache(0)
      local hello = "hello from content version " .. DemoVersion.number
      print("demo: sending " .. HELLO .. " \"" .. hello .. "\"")
      net():Send(HELLO, hello)
    end, "demo-hello")
    return
  end
  if code == HELLO then
    finish(0, "game server answered " .. code .. " \"" .. tostring(body) .. "\"")
  end
end

function DemoNet.OnReConnect()
  finish(1, "the game server connection was lost")
end

return DemoNet
