// Faults the fuzz targets in fuzz/ found, kept as plain cases.
#include "core/EffectFactory.h"
#include "core/ParameterTable.h"
#include "engine/SampleBlock.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <vector>

namespace
{
intptr_t SilentHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

void RecordATakeAndClose()
{
    AEffect* effect = CreateEffect(&SilentHost);
    ASSERT_NE(effect, nullptr);
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    std::vector<double> in(512, 0.5);
    std::vector<std::vector<double>> out(8, std::vector<double>(512));
    double* inputs[2] = {in.data(), in.data()};
    double* outputs[8];
    for (int c = 0; c < 8; ++c)
    {
        outputs[c] = out[c].data();
    }
    effect->setParameter(effect, kPlay, 1.0f);
    effect->setParameter(effect, kRecord, 1.0f);
    for (int block = 0; block < 40; ++block)
    {
        effect->processDoubleReplacing(effect, inputs, outputs, 512);
    }
    effect->setParameter(effect, kRecord, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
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
