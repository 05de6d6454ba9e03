// A private query of the plug-in's real-time figures, for the project's test tools only; no
// host sends it. Plain C layout, so that a tool includes this header and nothing else of the
// plug-in:
//
//   SovelRtStats stats{};
//   dispatcher(effect, effVendorSpecific, kSovelRtStatsIndex, kSovelRtStatsRead, &stats, 0)
//       == kSovelRtStatsIndex   when the plug-in filled `stats`
//
// The query is answered without the plug-in lock, from atomics. kSovelRtStatsReadAndReset
// starts new maxima and counts after reading, so a tool can measure in phases.
#pragma once

#include <cstdint>

// effVendorSpecific index: 'SvRt'.
constexpr int32_t kSovelRtStatsIndex = 0x53765274;
// effVendorSpecific value.
constexpr intptr_t kSovelRtStatsRead = 0;
constexpr intptr_t kSovelRtStatsReadAndReset = 1;
// Waits on the plug-in lock longer than this are counted apart.
constexpr int64_t kSovelLongLockWaitNanoseconds = 50000;

struct SovelRtStats
{
    // Audio-thread entries (process calls and effProcessEvents) that found the plug-in lock
    // taken, and how long the longest of them waited for it.
    int64_t lockWaits;
    int64_t lockWaitMaxNanoseconds;
    int64_t lockWaitsOver50us;
    // Allocator calls the plug-in made on the audio side because its memory reserve was empty
    // or could not take memory back; 0 in a healthy real-time run. Never reset.
    int64_t allocatorFallbacks;
};
