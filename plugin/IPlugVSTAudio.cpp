// The audio callbacks: host buffers to and from the plug-in's double-precision channels.
#include "plugin/IPlugVST.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// Each pointer is taken as the start of frames doubles, and the two half-open byte ranges are
// tested for intersection. With frames 4 (32 bytes), buffers at 0x1000 and 0x1010 overlap, but
// 0x1000 and 0x1020 only touch. Equal pointers overlap whenever frames is above 0, and frames 0
// never overlaps.
bool Overlaps(const double* a, const double* b, int frames)
{
    const auto first = reinterpret_cast<uintptr_t>(a);
    const auto second = reinterpret_cast<uintptr_t>(b);
    const uintptr_t bytes = static_cast<uintptr_t>(frames) * sizeof(double);
    return first < second + bytes && second < first + bytes;
}
} // namespace

// The accumulating entry adds the plug-in's output to what the host buffers already hold instead
// of replacing it.
void IPlugVST::VSTProcess(AEffect* effect, float** inputs, float** outputs, int32_t frames) noexcept
{
    if (auto* plug = effect ? static_cast<IPlugVST*>(effect->object) : nullptr)
    {
        plug->ProcessFloat(inputs, outputs, frames, true);
    }
}

void IPlugVST::VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs,
                                   int32_t frames) noexcept
{
    if (auto* plug = effect ? static_cast<IPlugVST*>(effect->object) : nullptr)
    {
        plug->ProcessFloat(inputs, outputs, frames, false);
    }
}

// The plug-in's channels are double, so this entry can use host buffers in place instead of
// converting them.
void IPlugVST::VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs,
                                         int32_t frames) noexcept
{
    if (auto* plug = effect ? static_cast<IPlugVST*>(effect->object) : nullptr)
    {
        plug->ProcessDouble(inputs, outputs, frames);
    }
}

int IPlugVST::AudioPieceLimit(int frames) noexcept
{
    if (frames <= 0)
    {
        return 0;
    }
    if (mDoesMidi)
    {
        // Asked again on every process call, not only once.
        CallHost(audioMasterWantMidi);
    }
    // Scratch buffers (and the channels that stay on them) hold one block; a host that passes
    // more runs in pieces.
    return std::max(GetBlockSize(), 1);
}

void IPlugVST::ProcessFloat(float** inputs, float** outputs, int frames, bool accumulate) noexcept
{
    // The lock is held across every piece, so no other locked host callback runs between the
    // pieces of one host call.
    const auto lock = mAudioLockWait.Acquire(Mutex());
    const int pieceLimit = AudioPieceLimit(frames);
    // With a block size of 256 and a host call of 600 frames, the pieces start at 0, 256 and 512
    // and hold 256, 256 and 88 frames. A frame count of 0 or less runs nothing.
    for (int offset = 0; pieceLimit > 0 && offset < frames; offset += pieceLimit)
    {
        ProcessFloatPiece(inputs, outputs, offset, std::min(pieceLimit, frames - offset),
                          accumulate);
    }
}

void IPlugVST::ProcessFloatPiece(float** inputs, float** outputs, int offset, int frames,
                                 bool accumulate) noexcept
{
    // Only connected channels use up a host buffer, so host buffers are packed: with plug-in
    // inputs 0 and 2 connected and 1 not, plug-in input 2 reads host buffer 1.
    int hostChannel = 0;
    for (int i = 0; i < NInChannels(); ++i)
    {
        IInputChannel& channel = InputChannel(i);
        if (!channel.mConnected)
        {
            continue;
        }
        const float* source = inputs ? inputs[hostChannel++] : nullptr;
        double* scratch = channel.mScratch.data();
        if (source)
        {
            // Float input is always converted into the channel's double scratch from the piece's
            // offset. A missing input array or buffer gives silence.
            std::copy(source + offset, source + offset + frames, scratch);
        }
        else
        {
            std::fill(scratch, scratch + frames, 0.0);
        }
        *channel.mSlot = scratch;
    }
    hostChannel = 0;
    for (int i = 0; i < NOutChannels(); ++i)
    {
        IOutputChannel& channel = OutputChannel(i);
        *channel.mSlot = channel.mScratch.data();
        // Output slots always point at scratch. This piece's host buffer is remembered so the
        // result can be converted after ProcessBlock.
        float* destination = nullptr;
        if (channel.mConnected && outputs)
        {
            destination = outputs[hostChannel++];
        }
        channel.mHostBuffer = destination ? destination + offset : nullptr;
    }

    ProcessBlock(InputPointers(), OutputPointers(), frames);

    for (int i = 0; i < NOutChannels(); ++i)
    {
        IOutputChannel& channel = OutputChannel(i);
        if (!channel.mConnected || !channel.mHostBuffer)
        {
            continue;
        }
        const double* scratch = channel.mScratch.data();
        float* destination = channel.mHostBuffer;
        // Double to float happens here, frame by frame. With accumulate the host's samples are
        // added to, otherwise they are replaced.
        if (accumulate)
        {
            for (int frame = 0; frame < frames; ++frame)
            {
                destination[frame] += static_cast<float>(scratch[frame]);
            }
        }
        else
        {
            for (int frame = 0; frame < frames; ++frame)
            {
                destination[frame] = static_cast<float>(scratch[frame]);
            }
        }
        // Cleared so no pointer into the host's buffer outlives the piece.
        channel.mHostBuffer = nullptr;
    }
}

void IPlugVST::ProcessDouble(double** inputs, double** outputs, int frames) noexcept
{
    const auto lock = mAudioLockWait.Acquire(Mutex());
    const int pieceLimit = AudioPieceLimit(frames);
    for (int offset = 0; pieceLimit > 0 && offset < frames; offset += pieceLimit)
    {
        ProcessDoublePiece(inputs, outputs, offset, std::min(pieceLimit, frames - offset));
    }
}

void IPlugVST::ProcessDoublePiece(double** inputs, double** outputs, int offset,
                                  int frames) noexcept
{
    int hostChannel = 0;
    for (int i = 0; i < NInChannels(); ++i)
    {
        IInputChannel& channel = InputChannel(i);
        if (!channel.mConnected)
        {
            continue;
        }
        // Host double buffers are used in place, shifted to the piece's offset. Only a missing
        // input falls back to scratch, zeroed for this piece's frames.
        double* source = inputs ? inputs[hostChannel++] : nullptr;
        if (source)
        {
            *channel.mSlot = source + offset;
        }
        else
        {
            std::fill(channel.mScratch.begin(), channel.mScratch.begin() + frames, 0.0);
            *channel.mSlot = channel.mScratch.data();
        }
    }
    hostChannel = 0;
    for (int i = 0; i < NOutChannels(); ++i)
    {
        IOutputChannel& channel = OutputChannel(i);
        double* destination = nullptr;
        if (channel.mConnected && outputs)
        {
            destination = outputs[hostChannel++];
        }
        // Output to an unconnected or missing buffer lands in scratch and is dropped.
        *channel.mSlot = destination ? destination + offset : channel.mScratch.data();
    }
    // Only this path needs it: here input slots can point straight at host memory that an output
    // slot also uses, while the float path always copies inputs to scratch.
    SeparateAliasedInputs(frames);

    ProcessBlock(InputPointers(), OutputPointers(), frames);
}

// The host may pass one buffer as both an input and an output. The plug-in may write output j
// before it reads input k, so every input that shares memory with an output is copied to its
// scratch buffer first.
void IPlugVST::SeparateAliasedInputs(int frames) noexcept
{
    for (int i = 0; i < NInChannels(); ++i)
    {
        IInputChannel& channel = InputChannel(i);
        double* input = *channel.mSlot;
        // Inputs already on scratch cannot share memory with a host output.
        if (!channel.mConnected || input == channel.mScratch.data())
        {
            continue;
        }
        for (int j = 0; j < NOutChannels(); ++j)
        {
            if (Overlaps(input, *OutputChannel(j).mSlot, frames))
            {
                std::memcpy(channel.mScratch.data(), input,
                            static_cast<size_t>(frames) * sizeof(double));
                *channel.mSlot = channel.mScratch.data();
                // One overlapping output is enough to move the input, so the remaining outputs are
                // not checked.
                break;
            }
        }
    }
}
