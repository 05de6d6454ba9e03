-- Drives Ardour's headless Lua session interpreter for the end-to-end test of the module.
--
--   ardour7-lua session_test.lua <phase> <work folder>
--   create   New session "sovel" in <work folder>/session with one stereo track: the test
--            signal generator, a capture of the module's input, the module, a capture of its
--            output. Sets parameters through the host, automates Play and Record, rolls the
--            transport over the test timeline, saves and closes.
--   reopen   Loads that session in a fresh process (so a fresh module instance), reports what
--            the module and the session restored, then switches the Record automation off and
--            the dry signal down, so that only what the session restored can sound, and rolls
--            over the same timeline again: the looper plays the loop it kept in the session.
--
-- Each phase writes its findings to <work folder>/<phase>.txt, ending with a line "done", and
-- the two captures to <phase>-input.f32 and <phase>-output.f32; check_session_output.py judges
-- them. The interpreter's caveats are in session_tools.lua.
--
-- The audio goes through the host's real-time graph (the dummy backend runs in real time), not
-- through an export: Ardour 7.3's headless export crashes now and then while it tears down.

local phase, work = arg[1], arg[2]
local kUsage = "usage: session_test.lua create|reopen <folder>"
assert (phase == "create" or phase == "reopen", kUsage)
assert (work, kUsage)
local here = debug.getinfo (1, "S").source:match ("^@(.*/)") or "./"
local tools = dofile (here .. "session_tools.lua") (work, phase)
local put = tools.put

local kSessionName = "sovel"
local kTrackName, kPluginName = tools.kTrackName, tools.kPluginName
local kSignalName, kCaptureName = tools.kSignalName, tools.kCaptureName
local kRate, kBlock = tools.kRate, tools.kBlock

-- Timeline in samples. The generator sounds from kSignalStart to kRecordEnd, except for the
-- first block of the take; the take runs from kRecordStart to kRecordEnd. Ardour 7.3 hands
-- automation to a VST 2 plug-in once per process cycle, at the cycle's start, without splitting
-- the cycle at the event, while a host that splits would start and stop the take at the event
-- itself. Both events sit at the same place inside a block, so the take is kRecordEnd -
-- kRecordStart long either way and starts at most a block late; the silent first block makes
-- what the take holds the same either way. Mid-block places also absorb the rounding of the
-- automation, which the session file keeps in musical ticks (some 12 samples each here).
local kSignalStart = 282 * kBlock + 100
local kRecordStart = 375 * kBlock + 128
local kRecordEnd = 469 * kBlock + 128
local kLength = 216000

-- Parameter indexes of the looper.
local kDry = 1
local kPlay = 4
local kRecord = 14

-- Parameters set through the host before processing (normalized values) that must survive
-- saving and reopening: Dry, G_Blend, T1_Level, T4_Pan and the nameless 120.
local kHostSettings = { { 1, 0.5 }, { 10, 0.8 }, { 70, 0.6 }, { 89, 0.25 }, { 120, 1 } }
-- Parameters whose names tell the looper from the pass-through build.
local kNamedParameters = { 0, 1, kPlay, kRecord, 70, 138 }

-- The track's plug-ins, in order.
local kSignalSlot, kInputCaptureSlot, kPluginSlot, kOutputCaptureSlot = 0, 1, 2, 3

local function report_automation (proc, index)
	local _, control = ARDOUR.LuaAPI.plugin_automation (proc, index)
	local ac = proc:to_automatable ():automation_control (
		Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, index), false)
	put ("automation", index, control:size (),
		ac:automation_state () == ARDOUR.AutoState.Play and "play" or "off")
end

local function report_plugin (proc)
	local plugin = proc:to_insert ():plugin (0)
	put ("parameters", plugin:parameter_count ())
	for _, index in ipairs (kNamedParameters) do
		put ("name", index, plugin:parameter_label (index))
	end
	for _, setting in ipairs (kHostSettings) do
		-- Asks the module itself (its get-parameter callback), not the host's copy.
		local value = ARDOUR.LuaAPI.get_processor_param (proc, setting[1], true)
		put ("param", setting[1], string.format ("%.9g", value))
	end
	report_automation (proc, kPlay)
	report_automation (proc, kRecord)
end

local function expect_plugin (track, slot, name)
	local proc = track:nth_plugin (slot)
	assert (not proc:isnil () and proc:display_name () == name,
		"plug-in " .. slot .. " of the track is not " .. name)
	return proc
end

tools.start_dummy_backend (kBlock)

local track
if phase == "create" then
	track = tools.new_session_with_track (work .. "/session", kSessionName, kRate, kTrackName)
	local function add (proc, slot, name)
		return tools.add (track, proc, slot, name)
	end
	local signal = add (ARDOUR.LuaAPI.new_luaproc (Session, kSignalName), kSignalSlot, kSignalName)
	ARDOUR.LuaAPI.set_processor_param (signal, 0, kSignalStart)
	ARDOUR.LuaAPI.set_processor_param (signal, 1, kRecordEnd)
	ARDOUR.LuaAPI.set_processor_param (signal, 2, kRecordStart)
	ARDOUR.LuaAPI.set_processor_param (signal, 3, kRecordStart + kBlock)
	add (ARDOUR.LuaAPI.new_luaproc (Session, kCaptureName), kInputCaptureSlot, kCaptureName)
	local looper = add (ARDOUR.LuaAPI.new_plugin (Session, kPluginName, ARDOUR.PluginType.LXVST, ""),
		kPluginSlot, kPluginName .. " (from the scan cache)")
	add (ARDOUR.LuaAPI.new_luaproc (Session, kCaptureName), kOutputCaptureSlot, kCaptureName)

	for _, setting in ipairs (kHostSettings) do
		assert (ARDOUR.LuaAPI.set_processor_param (looper, setting[1], setting[2]))
		put ("set", setting[1], setting[2])
	end
	tools.automate (looper, kPlay, { { 0, 1 } })
	tools.automate (looper, kRecord, { { 0, 0 }, { kRecordStart, 1 }, { kRecordEnd, 0 } })
	signal, looper = nil, nil

	put ("rate", kRate)
	put ("block", kBlock)
	put ("signal_start", kSignalStart)
	put ("record_start", kRecordStart)
	put ("record_end", kRecordEnd)
	put ("length", kLength)
else
	assert (load_session (work .. "/session", kSessionName), "cannot load the session")
	track = Session:route_by_name (kTrackName)
	assert (not track:isnil (), "track missing after reopening")
end

expect_plugin (track, kSignalSlot, kSignalName)
report_plugin (expect_plugin (track, kPluginSlot, kPluginName))
local function is_looper (proc)
	return proc:to_insert ():plugin (0):parameter_label (kRecord) == "Record"
end
if phase == "reopen" and is_looper (expect_plugin (track, kPluginSlot, kPluginName)) then
	local looper = expect_plugin (track, kPluginSlot, kPluginName)
	local record = looper:to_automatable ():automation_control (
		Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, kRecord), false)
	record:set_automation_state (ARDOUR.AutoState.Off)
	assert (ARDOUR.LuaAPI.set_processor_param (looper, kRecord, 0))
	assert (ARDOUR.LuaAPI.set_processor_param (looper, kDry, 0))
	looper, record = nil, nil
end
tools.roll_timeline (kLength, kBlock)
tools.save_capture (expect_plugin (track, kInputCaptureSlot, kCaptureName), "input", kLength)
tools.save_capture (expect_plugin (track, kOutputCaptureSlot, kCaptureName), "output", kLength)
if phase == "create" then
	Session:save_state ("", false, false, false, false, false)
end

track = nil
collectgarbage ()
close_session ()
tools.finish ()
