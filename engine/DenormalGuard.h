#pragma once

#include <xmmintrin.h>

namespace sovel
{

// Sets flush-to-zero and denormals-are-zero for its scope and restores the caller's MXCSR on
// exit. Layers fading under feedback and the recording filters' decaying states would
// otherwise spend most of their time on denormal operands.
class DenormalGuard
{
  public:
    DenormalGuard() noexcept : mSaved(_mm_getcsr()) { _mm_setcsr(mSaved | kFtzDaz); }
    ~DenormalGuard() { _mm_setcsr(mSaved); }
    DenormalGuard(const DenormalGuard&) = delete;
    DenormalGuard& operator=(const DenormalGuard&) = delete;

  private:
    static constexpr unsigned kFtzDaz = 0x8040; // FTZ (bit 15) | DAZ (bit 6)
    unsigned mSaved;
};

} // namespace sovel
