ardour {
	["type"]    = "dsp",
	name        = "Sovel Test Capture",
	category    = "Utility",
	license     = "MIT",
	author      = "Sovel tests",
	description = [[Passes stereo audio on unchanged and keeps a copy of what passes while the
transport rolls, by transport position, in its shared memory for the session script to read.
Memory layout (32-bit units): [0] samples captured, [1] first captured position (-1: none),
[2] end of the last captured cycle, [3] capacity per channel; then the left channel, then the
right channel, kCapacity samples each.]]
}

local kCapacity = 480000
local kHeader = 4

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 } }
end

function dsp_init (rate)
	local shmem = self:shmem ()
	shmem:allocate (kHeader + 2 * kCapacity)
	shmem:clear ()
	shmem:atomic_set_int (0, 0)
	shmem:atomic_set_int (1, -1)
	shmem:atomic_set_int (2, 0)
	shmem:atomic_set_int (3, kCapacity)
end

function dsp_run (ins, outs, n_samples)
	for c = 1, 2 do
		if ins[c] ~= outs[c] then
			ARDOUR.DSP.copy_vector (outs[c], ins[c], n_samples)
		end
	end
	if not Session:transport_rolling () then
		return
	end
	local position = Session:transport_sample ()
	local count = math.min (n_samples, kCapacity - position)
	if position < 0 or count <= 0 then
		return
	end
	local shmem = self:shmem ()
	for c = 1, 2 do
		ARDOUR.DSP.copy_vector (shmem:to_float (kHeader + (c - 1) * kCapacity + position), outs[c], count)
	end
	if shmem:atomic_get_int (1) < 0 then
		shmem:atomic_set_int (1, position)
	end
	shmem:atomic_set_int (0, shmem:atomic_get_int (0) + count)
	shmem:atomic_set_int (2, position + count)
end
