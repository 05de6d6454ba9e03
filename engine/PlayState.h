#pragma once

namespace sovel
{

// Whether the looper's transport, or one track, plays. A track is only ever playing or
// stopped; pausing is the transport's. Saved state stores these as its own numbers (LoopState).
enum class PlayState : int
{
    kPlaying,
    kPaused,
    kStopped,
};

} // namespace sovel
