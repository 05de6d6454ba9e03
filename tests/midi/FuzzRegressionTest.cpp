// Faults the fuzz targets in fuzz/ found, kept as plain cases.
#include "InProcessLooper.h"

#include "core/ParameterTable.h"
#include "engine/SampleBlock.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace
{
void RecordATakeAndClose()
{
    InProcessLooper looper;
    ASSERT_NE(looper.Effect(), nullptr);
    looper.Set(kPlay, 1.0f);
    looper.Set(kRecord, 1.0f);
    for (int block = 0; block < 20; ++block)
    {
        looper.Process(InProcessLooper::kMaxFrames, 0.5);
    }
    looper.Set(kRecord, 0.0f);
}

// The pool used to be destroyed before the tracks, whose layers then handed their blocks to a
// dead pool: every sample block of every instance leaked when the host closed it. (Under the
// address sanitizer the leak checker reports it at exit instead; its allocator does not feed
// mallinfo2.)
TEST(FuzzRegression, ClosingAnInstanceFreesEverySampleBlock)
{
    RecordATakeAndClose(); // one-time allocations happen here
    const long long before = static_cast<long long>(mallinfo2().uordblks);
    RecordATakeAndClose();
    const long long grown = static_cast<long long>(mallinfo2().uordblks) - before;
    EXPECT_LT(grown, static_cast<long long>(sizeof(sovel::SampleBlock)));
}
} // namespace
