// Faults the fuzz targets in fuzz/ found, kept as plain cases.
#include "tests/support/HeapInUse.h"
#include "tests/support/LooperHost.h"

#include "core/ParameterTable.h"
#include "engine/SampleBlock.h"

#include <gtest/gtest.h>

namespace
{
void RecordATakeAndClose()
{
    StubHost host;
    LooperHost looper(host, 44100.0, 1024);
    ASSERT_NE(looper.Effect(), nullptr);
    looper.SetCollecting(false);
    looper.Set(kPlay, 1.0);
    looper.Set(kRecord, 1.0);
    looper.Run(20 * 1024, 1024, [](long long, int) { return 0.5; });
    looper.Set(kRecord, 0.0);
}

// The pool used to be destroyed before the tracks, whose layers then handed their blocks to a
// dead pool: every sample block of every instance leaked when the host closed it.
TEST(FuzzRegression, ClosingAnInstanceFreesEverySampleBlock)
{
    RecordATakeAndClose(); // one-time allocations happen here
    const auto before = static_cast<long long>(HeapInUse());
    RecordATakeAndClose();
    const long long grown = static_cast<long long>(HeapInUse()) - before;
    EXPECT_LT(grown, static_cast<long long>(sizeof(sovel::SampleBlock)));
}
} // namespace
