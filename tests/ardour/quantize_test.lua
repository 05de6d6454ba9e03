-- Drives Ardour's headless Lua session interpreter for the musical-time test of the module.
--
--   ardour7-lua quantize_test.lua <work folder>
--
-- A new session keeps Ardour's default tempo map, 120 BPM in 4/4: at 48 kHz a beat is 24000
-- samples, which with 256-sample cycles falls a quarter of the way into a cycle. One stereo
-- track: the test signal, a capture of the module's input, the module with Quantize at "Beat",
-- a capture of its output. Record is automated off the grid, on at 50000 and off at 150000, so
-- the take must run from beat 3 (72000) to beat 7 (168000). Writes quantize.txt (ending "done")
-- and the captures quantize-input.f32 and quantize-output.f32; check_quantize_output.py judges
-- them. The interpreter's caveats are in session_tools.lua.

local work = arg[1]
assert (work, "usage: quantize_test.lua <folder>")
local here = debug.getinfo (1, "S").source:match ("^@(.*/)") or "./"
local tools = dofile (here .. "session_tools.lua") (work, "quantize")
local put = tools.put

local kSessionName = "sovel-quantize"
local kTrackName, kPluginName = tools.kTrackName, tools.kPluginName
local kSignalName, kCaptureName = tools.kSignalName, tools.kCaptureName
local kRate, kBlock = tools.kRate, tools.kBlock

local kRecordOn = 50000
local kRecordOff = 150000
-- The signal stops where the take should end, so that the loop alone is heard after it.
local kSignalEnd = 168000
local kLength = 300000

local kPlay, kRecord, kDry, kSeamFade, kQuantize = 4, 14, 1, 107, 109
local kQuantizeBeat = 0.5
-- Dry well below unity tells the dry input from the take, which plays at the track level.
local kDryValue = 0.5

tools.start_dummy_backend (kBlock)
local track = tools.new_session_with_track (work .. "/qsession", kSessionName, kRate, kTrackName)
local signal = tools.add (track, ARDOUR.LuaAPI.new_luaproc (Session, kSignalName), 0, kSignalName)
ARDOUR.LuaAPI.set_processor_param (signal, 0, 0)
ARDOUR.LuaAPI.set_processor_param (signal, 1, kSignalEnd)
local input = tools.add (track, ARDOUR.LuaAPI.new_luaproc (Session, kCaptureName), 1, kCaptureName)
local looper = tools.add (track,
	ARDOUR.LuaAPI.new_plugin (Session, kPluginName, ARDOUR.PluginType.LXVST, ""), 2, kPluginName)
local output = tools.add (track, ARDOUR.LuaAPI.new_luaproc (Session, kCaptureName), 3, kCaptureName)

assert (ARDOUR.LuaAPI.set_processor_param (looper, kQuantize, kQuantizeBeat))
-- Fades off: the take is compared with its input sample for sample, from its first one.
assert (ARDOUR.LuaAPI.set_processor_param (looper, kSeamFade, 0))
assert (ARDOUR.LuaAPI.set_processor_param (looper, kDry, kDryValue))
tools.automate (looper, kPlay, { { 0, 1 } })
tools.automate (looper, kRecord, { { 0, 0 }, { kRecordOn, 1 }, { kRecordOff, 0 } })
put ("quantize", string.format ("%.9g", ARDOUR.LuaAPI.get_processor_param (looper, kQuantize, true)))

tools.roll_timeline (kLength, kBlock)

tools.save_capture (input, "input", kLength)
tools.save_capture (output, "output", kLength)
put ("rate", kRate)
put ("block", kBlock)
put ("record_on", kRecordOn)
put ("record_off", kRecordOff)
put ("length", kLength)
signal, input, looper, output, track = nil, nil, nil, nil, nil
collectgarbage ()
close_session ()
tools.finish ()
