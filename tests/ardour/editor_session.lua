-- Creates the session of the editor smoke test: one stereo track "Looper" with the module on
-- it, saved, in <work folder>/session. Writes <work folder>/editor.txt, ending with "done".
--   ardour7-lua editor_session.lua <work folder>

local work = assert (arg[1], "usage: editor_session.lua <work folder>")
local here = debug.getinfo (1, "S").source:match ("^@(.*/)") or "./"
local tools = dofile (here .. "session_tools.lua") (work, "editor")

tools.start_dummy_backend (nil)
local track = tools.new_session_with_track (work .. "/session", "sovel", tools.kRate,
	tools.kTrackName)
local looper = tools.add (track,
	ARDOUR.LuaAPI.new_plugin (Session, tools.kPluginName, ARDOUR.PluginType.LXVST, ""), 0,
	"the module (from the scan cache)")
Session:save_state ("", false, false, false, false, false)

track, looper = nil, nil
collectgarbage ()
close_session ()
tools.finish ()
