-- What the session scripts share, for Ardour's headless Lua interpreter: the report, bounded
-- waits for the engine, the dummy backend, a stereo track of processors, automation, a roll of
-- the transport over a timeline, and the captures written to files. Loaded as
--   local tools = dofile (<this folder> .. "/session_tools.lua") (<work folder>, <name>)
-- which reports to <work folder>/<name>.txt and writes captures to <name>-<capture>.f32
-- (interleaved stereo, little-endian 32-bit floats, one frame per timeline sample).
--
-- The interpreter exits 0 even when a script fails, so the report's last line, "done", written
-- by finish, is what marks a run that went through. Caveats of the interpreter: never ask for
-- the plug-in list before a session exists, and drop every Lua reference to a route or processor
-- before the session closes (a live reference can hang or crash the close).

-- Bounds every wait for the engine; a stalled engine fails the run instead of hanging it.
local kCycleTimeoutMs = 5000

return function (work, name)
	local tools = {
		-- What the scripts' sessions are made of: one track, the module and the test's own
		-- Lua processors (test_signal.lua, test_capture.lua), at one rate and cycle length.
		kTrackName = "Looper",
		kPluginName = "Sovel",
		kSignalName = "Sovel Test Signal",
		kCaptureName = "Sovel Test Capture",
		kRate = 48000,
		kBlock = 256,
	}
	local report = assert (io.open (work .. "/" .. name .. ".txt", "w"))

	function tools.put (...)
		report:write (table.concat ({ ... }, " "), "\n")
		report:flush ()
	end

	-- After the session has closed.
	function tools.finish ()
		tools.put ("done")
		report:close ()
	end

	function tools.wait_cycles (count)
		assert (ARDOUR.LuaAPI.wait_for_process_callback (count, kCycleTimeoutMs),
			"the engine stopped processing")
	end

	-- block: frames per process cycle, or nil for the backend's own.
	function tools.start_dummy_backend (block)
		local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
		assert (backend, "no dummy audio backend")
		backend:set_device_name ("Silence")
		if block then
			backend:set_buffer_size (block)
		end
	end

	-- A new session in <folder> with one stereo track. Only the first output pair of the
	-- processors may reach the track: without strict I/O the track grows to the module's eight
	-- outputs and the main outs fall silent.
	function tools.new_session_with_track (folder, session_name, rate, track_name)
		assert (create_session (folder, session_name, rate), "cannot create the session")
		local track = Session:new_audio_track (2, 2, nil, 1, track_name,
			ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
		track:set_strict_io (true)
		return track
	end

	function tools.add (track, proc, slot, what)
		assert (not proc:isnil (), what .. " not found")
		assert (track:add_processor_by_index (proc, slot, nil, true) == 0, "cannot add " .. what)
		return proc
	end

	-- Replaces a parameter's automation by the given steps (sample position, normalized value)
	-- and lets the automation drive it.
	function tools.automate (proc, index, steps)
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

	-- Rolls the transport from 0 until [0, length) has been processed, then stops.
	function tools.roll_timeline (length, block)
		Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop,
			ARDOUR.TransportRequestSource.TRS_UI)
		tools.wait_cycles (8)
		assert (Session:transport_sample () == 0 and not Session:transport_rolling (),
			"cannot locate to the start")
		Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
		local cycles = 0
		while Session:transport_sample () < length do
			tools.wait_cycles (1)
			cycles = cycles + 1
			assert (cycles < 4 * length / block, "the transport does not advance")
		end
		Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
		tools.wait_cycles (8)
	end

	-- Writes what a capture processor kept for [0, length) and reports its coverage.
	function tools.save_capture (proc, capture, length)
		local shmem = proc:to_insert ():plugin (0):to_luaproc ():shmem ()
		local capacity = shmem:atomic_get_int (3)
		assert (capacity >= length, "capture too short")
		tools.put ("capture", capture, shmem:atomic_get_int (0), shmem:atomic_get_int (1),
			shmem:atomic_get_int (2))
		local left = shmem:to_float (4):array ()
		local right = shmem:to_float (4 + capacity):array ()
		local frames = {}
		for k = 1, length do
			frames[k] = string.pack ("<ff", left[k], right[k])
		end
		local file = assert (io.open (work .. "/" .. name .. "-" .. capture .. ".f32", "wb"))
		file:write (table.concat (frames))
		file:close ()
	end

	return tools
end
