-- Beats that do nothing: the scenario waits through LuaTasks.
UpdateBeat = function() end
LateUpdateBeat = function() end
FixedUpdateBeat = function() end
