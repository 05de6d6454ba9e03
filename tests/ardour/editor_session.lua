-- Creates the session of the editor smoke test: one stereo track "Looper" with the module on
-- it, saved, in <work folder>/session. Writes <work folder>/editor.txt, ending with "done"
-- (the interpreter exits 0 even when the script fails).
--   ardour7-lua editor_session.lua <work folder>

local work = assert (arg[1], "usage: editor_session.lua <work folder>")
local report = assert (io.open (work .. "/editor.txt", "w"))

local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
assert (backend, "no dummy audio backend")
backend:set_device_name ("Silence")
assert (create_session (work .. "/session", "sovel", 48000), "cannot create the session")

local track = Session:new_audio_track (2, 2, nil, 1, "Looper",
	ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
track:set_strict_io (true)
local looper = ARDOUR.LuaAPI.new_plugin (Session, "Sovel", ARDOUR.PluginType.LXVST, "")
assert (not looper:isnil (), "module not found in the scan cache")
assert (track:add_processor_by_index (looper, 0, nil, true) == 0, "cannot add the module")
Session:save_state ("", false, false, false, false, false)

-- No reference to a route or processor may outlive the session.
track, looper = nil, nil
collectgarbage ()
close_session ()
report:write ("done\n")
report:close ()
