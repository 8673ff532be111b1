-- Start-up support of the binding layer: the per-frame beats. Each beat is a
-- list of listeners that the client calls once per frame (UpdateBeat,
-- LateUpdateBeat) or once per fixed step (FixedUpdateBeat).

local Beat = {}
Beat.__index = Beat

function Beat.New(name)
  return setmetatable({ name = name, listeners = {} }, Beat)
end

-- fn(obj, ...) when obj is given, fn(...) otherwise.
function Beat:Add(fn, obj)
  self.listeners[#self.listeners + 1] = { fn = fn, obj = obj }
end

function Beat:Remove(fn, obj)
  for i = #self.listeners, 1, -1 do
    local listener = self.listeners[i]
    if listener.fn == fn and listener.obj == obj then table.remove(self.listeners, i) end
  end
end

-- A listener added or removed during a beat takes effect from the next one.
Beat.__call = function(self, ...)
  local current = { unpack(self.listeners) }
  for _, listener in ipairs(current) do
    if listener.obj ~= nil then listener.fn(listener.obj, ...) else listener.fn(...) end
  end
end

UpdateBeat = Beat.New("UpdateBeat")
LateUpdateBeat = Beat.New("LateUpdateBeat")
FixedUpdateBeat = Beat.New("FixedUpdateBeat")
