// Trace points at the framework's entry points: the operation's name and a printf-style detail.
// The sink is empty in every build, so nothing is formatted or logged, and a trace point costs
// nothing on the audio thread.
#pragma once

inline void Trace(const char* /*operation*/, const char* /*format*/, ...) noexcept {}
