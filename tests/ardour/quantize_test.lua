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
-- them. Caveats as in session_test.lua.

local work = arg[1]
assert (work, "usage: quantize_test.lua <folder>")

local kSessionName = "sovel-quantize"
local kTrackName = "Looper"
local kPluginName = "Sovel"
local kSignalName = "Sovel Test Signal"
local kCaptureName = "Sovel Test Capture"
local kRate = 48000
local kBlock = 256
local kCycleTimeoutMs = 5000

local kRecordOn = 50000
local kRecordOff = 150000
-- The signal stops where the take should end, so that the loop alone is heard after it.
local kSignalEnd = 168000
local kLength = 300000

local kPlay, kRecord, kDry, kSeamFade, kQuantize = 4, 14, 1, 107, 109
local kQuantizeBeat = 0.5
-- Dry well below unity tells the dry input from the take, which plays at the track level.
local kDryValue = 0.5

local report = assert (io.open (work .. "/quantize.txt", "w"))
local function put (...)
	report:write (table.concat ({ ... }, " "), "\n")
	report:flush ()
end

local function wait_cycles (count)
	assert (ARDOUR.LuaAPI.wait_for_process_callback (count, kCycleTimeoutMs),
		"the engine stopped processing")
end

local function save_capture (proc, name)
	local shmem = proc:to_insert ():plugin (0):to_luaproc ():shmem ()
	local capacity = shmem:atomic_get_int (3)
	assert (capacity >= kLength, "capture too short")
	put ("capture", name, shmem:atomic_get_int (0), shmem:atomic_get_int (1),
		shmem:atomic_get_int (2))
	local left = shmem:to_float (4):array ()
	local right = shmem:to_float (4 + capacity):array ()
	local frames = {}
	for k = 1, kLength do
		frames[k] = string.pack ("<ff", left[k], right[k])
	end
	local file = assert (io.open (work .. "/quantize-" .. name .. ".f32", "wb"))
	file:write (table.concat (frames))
	file:close ()
end

local function automate (proc, index, steps)
	local list, control = ARDOUR.LuaAPI.plugin_automation (proc, index)
	assert (not list:isnil (), "parameter " .. index .. " cannot be automated")
	control:clear_list ()
	control:set_interpolation (Evoral.InterpolationStyle.Discrete)
	for _, step in ipairs (steps) do
		control:add (Temporal.timepos_t (step[1]), step[2], false, false)
	end
	local ac = proc:to_automatable ():automation_control (
		Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, index), false)
	ac:set_automation_state (ARDOUR.AutoState.Play)
end

local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
assert (backend, "no dummy audio backend")
backend:set_device_name ("Silence")
backend:set_buffer_size (kBlock)

assert (create_session (work .. "/qsession", kSessionName, kRate), "cannot create the session")
local track = Session:new_audio_track (2, 2, nil, 1, kTrackName,
	ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
track:set_strict_io (true)

local function add (proc, slot, name)
	assert (not proc:isnil (), name .. " not found")
	assert (track:add_processor_by_index (proc, slot, nil, true) == 0, "cannot add " .. name)
	return proc
end
local signal = add (ARDOUR.LuaAPI.new_luaproc (Session, kSignalName), 0, kSignalName)
ARDOUR.LuaAPI.set_processor_param (signal, 0, 0)
ARDOUR.LuaAPI.set_processor_param (signal, 1, kSignalEnd)
local input = add (ARDOUR.LuaAPI.new_luaproc (Session, kCaptureName), 1, kCaptureName)
local looper = add (ARDOUR.LuaAPI.new_plugin (Session, kPluginName, ARDOUR.PluginType.LXVST, ""),
	2, kPluginName)
local output = add (ARDOUR.LuaAPI.new_luaproc (Session, kCaptureName), 3, kCaptureName)

assert (ARDOUR.LuaAPI.set_processor_param (looper, kQuantize, kQuantizeBeat))
-- Fades off: the take is compared with its input sample for sample, from its first one.
assert (ARDOUR.LuaAPI.set_processor_param (looper, kSeamFade, 0))
assert (ARDOUR.LuaAPI.set_processor_param (looper, kDry, kDryValue))
automate (looper, kPlay, { { 0, 1 } })
automate (looper, kRecord, { { 0, 0 }, { kRecordOn, 1 }, { kRecordOff, 0 } })
put ("quantize", string.format ("%.9g", ARDOUR.LuaAPI.get_processor_param (looper, kQuantize, true)))

Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop,
	ARDOUR.TransportRequestSource.TRS_UI)
wait_cycles (8)
Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
local cycles = 0
while Session:transport_sample () < kLength do
	wait_cycles (1)
	cycles = cycles + 1
	assert (cycles < 4 * kLength / kBlock, "the transport does not advance")
end
Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
wait_cycles (8)

save_capture (input, "input")
save_capture (output, "output")
put ("rate", kRate)
put ("block", kBlock)
put ("record_on", kRecordOn)
put ("record_off", kRecordOff)
put ("length", kLength)
signal, input, looper, output, track = nil, nil, nil, nil, nil
collectgarbage ()
close_session ()
put ("done")
report:close ()
