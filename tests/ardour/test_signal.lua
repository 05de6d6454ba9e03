ardour {
	["type"]    = "dsp",
	name        = "Sovel Test Signal",
	category    = "Utility",
	license     = "MIT",
	author      = "Sovel tests",
	description = [[Stereo test signal for the host tests: a function of the transport position only,
so that every run produces the same samples. Sounds only while the transport rolls and the
position lies in [Start, End) but not in [Gap Start, Gap End); elsewhere it writes silence.
Two sines per channel under an envelope that rises across [Start, End), so that no stretch of
the signal repeats.]]
}

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 } }
end

function dsp_params ()
	return
	{
		{ ["type"] = "input", name = "Start", min = 0, max = 16000000, default = 0, unit = "samples" },
		{ ["type"] = "input", name = "End", min = 0, max = 16000000, default = 0, unit = "samples" },
		{ ["type"] = "input", name = "Gap Start", min = 0, max = 16000000, default = 0, unit = "samples" },
		{ ["type"] = "input", name = "Gap End", min = 0, max = 16000000, default = 0, unit = "samples" },
	}
end

local rate = 48000

function dsp_init (sampleRate)
	rate = sampleRate
end

local function sample (position, first, last, f1, f2, phase)
	local t = position / rate
	local envelope = 0.25 + 0.75 * (position - first) / (last - first)
	return envelope * (0.3 * math.sin (2 * math.pi * f1 * t + phase) + 0.15 * math.sin (2 * math.pi * f2 * t))
end

function dsp_run (ins, outs, n_samples)
	local ctrl = CtrlPorts:array ()
	local first = math.floor (ctrl[1])
	local last = math.floor (ctrl[2])
	local gapFirst = math.floor (ctrl[3])
	local gapLast = math.floor (ctrl[4])
	-- The position of this cycle's first sample; the processor runs once per cycle, unsplit.
	local position = Session:transport_sample ()
	local rolling = Session:transport_rolling ()
	local left = outs[1]:array ()
	local right = outs[2]:array ()
	for i = 1, n_samples do
		local p = position + i - 1
		if rolling and p >= first and p < last and (p < gapFirst or p >= gapLast) then
			left[i] = sample (p, first, last, 331, 1229, 0)
			right[i] = sample (p, first, last, 467, 2011, 1)
		else
			left[i] = 0
			right[i] = 0
		end
	end
end
