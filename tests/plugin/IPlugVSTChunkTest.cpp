/*
 * Tests the VST state chunks exchanged through effGetChunk and effSetChunk. A chunk written by the
 * plug-in is an int32 kChunkMagic, an int32 version, and then one double per host parameter.
 * Chunks without that header, holding only doubles, are also read. The fixture's SetChunk and
 * GetChunk wrap the dispatcher, and the tests check the accepted shapes, every truncation, and
 * which calls store the values into the current preset.
 */
#include "tests/support/TestPlug.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Two value sets that differ in every parameter and lie within range, used as the state before and
// the state after a load.
const std::vector<double> kValuesA = {1.0, 0.0, 0.0, -0.5};
const std::vector<double> kValuesB = {9.25, 2.0, 1.0, 0.75};

std::vector<uint8_t> Bytes(const IStateChunk& chunk)
{
    return std::vector<uint8_t>(chunk.Data(), chunk.Data() + chunk.Size());
}

// The same doubles without the 8-byte header, for the headerless shape.
std::vector<uint8_t> HeaderlessChunk(const std::vector<double>& values)
{
    IStateChunk chunk;
    for (double value : values)
    {
        chunk.PutDouble(value);
    }
    return Bytes(chunk);
}

// The default version is 0x10000; the "older version" case passes 1.
std::vector<uint8_t> ChunkWithHeader(const std::vector<double>& values, int32_t version = 0x10000)
{
    IStateChunk chunk;
    chunk.PutInt32(IPlugVST::kChunkMagic);
    chunk.PutInt32(version);
    for (double value : values)
    {
        chunk.PutDouble(value);
    }
    return Bytes(chunk);
}

// Keeps only the first 4 bytes: the magic with no version.
std::vector<uint8_t> MagicOnly()
{
    std::vector<uint8_t> bytes = ChunkWithHeader({});
    bytes.resize(4);
    return bytes;
}

class VstChunks : public ::testing::Test
{
  protected:
    // The index selects the chunk kind, the value carries the size and the pointer carries the
    // bytes. The tests expect 1 on success and 0 on refusal.
    intptr_t SetChunk(const std::vector<uint8_t>& bytes, int index = 0)
    {
        return mPlug.Dispatch(effSetChunk, index, static_cast<intptr_t>(bytes.size()),
                              const_cast<uint8_t*>(bytes.data()));
    }

    // The dispatcher stores a pointer to the bytes and returns their size; the bytes are copied
    // out at once, and an empty result stands for no pointer.
    std::vector<uint8_t> GetChunk(int index = 0)
    {
        void* data = nullptr;
        const intptr_t size = mPlug.Dispatch(effGetChunk, index, 0, &data);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
    }

    TestHost mHost;
    TestPlug mPlug;
};
} // namespace

// The appended parameter is not a host parameter, so the chunk holds only kValuesB's four doubles
// after the header. Index 0 and index 1 give identical bytes, and a null pointer argument returns
// size 0.
TEST_F(VstChunks, GetChunkWritesTheHeaderAndOneDoublePerHostParameter)
{
    mPlug.AppendParameter();
    mPlug.SetValues(kValuesB);
    for (int index : {0, 1})
    {
        EXPECT_EQ(GetChunk(index), ChunkWithHeader(kValuesB)) << index;
    }
    const std::vector<uint8_t> chunk = GetChunk();
    EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.begin() + 8),
              (std::vector<uint8_t>{0x74, 0x66, 0x66, 0x70, 0x00, 0x00, 0x01, 0x00}));
    EXPECT_EQ(mPlug.Dispatch(effGetChunk, 0, 0, nullptr), 0);
}

TEST_F(VstChunks, RoundTripIntoAFreshInstance)
{
    mPlug.SetValues(kValuesB);
    const std::vector<uint8_t> saved = GetChunk();
    TestPlug fresh;
    // The fresh instance answers 1, takes every value, and notifies all four parameters in index
    // order.
    EXPECT_EQ(fresh.Dispatch(effSetChunk, 0, static_cast<intptr_t>(saved.size()),
                             const_cast<uint8_t*>(saved.data())),
              1);
    EXPECT_EQ(fresh.Values(), kValuesB);
    EXPECT_EQ(fresh.mChanged, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(VstChunks, AcceptedShapes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* mLabel;
        std::vector<uint8_t> mBytes;
        intptr_t mAnswer;
        std::vector<double> mValues;
    } cases[] = {
        {"with header", ChunkWithHeader(kValuesB), 1, kValuesB},
        {"headerless", HeaderlessChunk(kValuesB), 1, kValuesB},
        {"older version", ChunkWithHeader(kValuesB, 1), 1, kValuesB},
        {"oversized", ChunkWithHeader({9.25, 2.0, 1.0, 0.75, 5.0, 6.0}), 1, kValuesB},
        {"clamped", ChunkWithHeader({-4.0, 7.0, 0.0, 30.0}), 1, {0.0, 2.0, 0.0, 1.0}},
        {"non-finite kept", ChunkWithHeader({nan, 2.0, 1.0, nan}), 1, {1.0, 2.0, 1.0, -0.5}},
        {"magic only", MagicOnly(), 0, kValuesA},
        {"header only", ChunkWithHeader({}), 0, kValuesA},
    };
    for (const auto& c : cases)
    {
        mPlug.SetValues(kValuesA);
        EXPECT_EQ(SetChunk(c.mBytes), c.mAnswer) << c.mLabel;
        EXPECT_EQ(mPlug.Values(), c.mValues) << c.mLabel;
    }
}

TEST_F(VstChunks, EmptyNegativeAndNullChunksChangeNothing)
{
    mPlug.SetValues(kValuesA);
    mPlug.LoadPreset(0);
    const uint8_t byte = 0x40;
    // A zero size, a negative size and a null pointer are each refused before anything is read, so
    // no value changes and nothing is notified.
    EXPECT_EQ(mPlug.Dispatch(effSetChunk, 0, 0, const_cast<uint8_t*>(&byte)), 0);
    EXPECT_EQ(mPlug.Dispatch(effSetChunk, 1, -8, const_cast<uint8_t*>(&byte)), 0);
    EXPECT_EQ(mPlug.Dispatch(effSetChunk, 1, 8, nullptr), 0);
    EXPECT_EQ(mPlug.Values(), kValuesA);
    EXPECT_TRUE(mPlug.mChanged.empty());
}

// Cutting a valid chunk anywhere loads the values it still holds whole, leaves the rest, and
// reports failure; only the whole chunk succeeds.
TEST_F(VstChunks, EveryTruncationOfAValidChunk)
{
    const std::vector<uint8_t> whole = ChunkWithHeader(kValuesB);
    for (size_t length = 1; length <= whole.size(); ++length)
    {
        mPlug.SetValues(kValuesA);
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        std::vector<double> expected = kValuesA;
        // After the 8-byte header, a cut of length L holds (L - 8) / 8 whole doubles. For example,
        // L = 27 loads kValuesB[0] and kValuesB[1]. Cuts shorter than 8 load nothing. Only the
        // full 40 bytes return 1.
        if (length >= 8)
        {
            for (size_t i = 0; i < (length - 8) / 8; ++i)
            {
                expected[i] = kValuesB[i];
            }
        }
        EXPECT_EQ(SetChunk(cut, 1), length == whole.size() ? 1 : 0) << "length " << length;
        EXPECT_EQ(mPlug.Values(), expected) << "length " << length;
    }
}

TEST_F(VstChunks, ProgramChunksAndOldBankChunksBecomeTheCurrentPreset)
{
    const struct
    {
        int mIndex;
        std::vector<uint8_t> mBytes;
        bool mStored;
    } cases[] = {
        {0, ChunkWithHeader(kValuesB), false},
        {1, ChunkWithHeader(kValuesB), true},
        {0, HeaderlessChunk(kValuesB), true},
    };
    for (const auto& c : cases)
    {
        TestPlug plug;
        plug.SetValues(kValuesA);
        plug.LoadPreset(0); // preset 0 now holds A
        ASSERT_EQ(plug.Dispatch(effSetChunk, c.mIndex, static_cast<intptr_t>(c.mBytes.size()),
                                const_cast<uint8_t*>(c.mBytes.data())),
                  1);
        plug.SetValues({3.0, 0.0, 0.0, 0.0});
        plug.LoadPreset(0);
        EXPECT_EQ(plug.Values(), c.mStored ? kValuesB : kValuesA) << c.mIndex;
    }
}
