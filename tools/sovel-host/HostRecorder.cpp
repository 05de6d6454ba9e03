/*
 * Collects what a plug-in reports while it runs. Each automation and MIDI record is stamped with
 * the last position given to SetPosition, and the recorder hands out copies of the records and the
 * latest editor size request. Every member takes the same mutex, so calls from different threads
 * run one at a time.
 */
#include "HostRecorder.h"

#include <cstdio>

namespace
{
// Unbounded capture would let a misbehaving plug-in eat the host's memory.
constexpr size_t kMaxRecords = 1000000;
} // namespace

void HostRecorder::SetKeepingRecords(bool keep)
{
    std::lock_guard lock(mMutex);
    mKeepingRecords = keep;
}

void HostRecorder::SetPosition(int64_t samplePosition)
{
    std::lock_guard lock(mMutex);
    mPosition = samplePosition;
}

void HostRecorder::AddAutomation(AutomationRecord::Kind kind, int32_t index, float value)
{
    std::lock_guard lock(mMutex);
    // Records are dropped without notice when keeping is off or the list already holds kMaxRecords
    // entries.
    if (mKeepingRecords && mAutomation.size() < kMaxRecords)
    {
        mAutomation.push_back({mPosition, kind, index, value});
    }
}

void HostRecorder::AddMidi(int32_t deltaFrames, const uint8_t* bytes, size_t count)
{
    std::lock_guard lock(mMutex);
    if (mKeepingRecords && mMidi.size() < kMaxRecords)
    {
        // A MIDI record lands at the current position plus the event's delta: position 1024 and
        // delta 10 give sample 1034. The bytes are copied out of the caller's buffer.
        mMidi.push_back({mPosition + deltaFrames, std::vector<uint8_t>(bytes, bytes + count)});
    }
}

void HostRecorder::RequestSize(int width, int height)
{
    std::lock_guard lock(mMutex);
    // A later request made before TakeSizeRequest overwrites the earlier size, so only the latest
    // is taken.
    mSizeRequested = true;
    mRequestedWidth = width;
    mRequestedHeight = height;
}

bool HostRecorder::TakeSizeRequest(int& width, int& height)
{
    std::lock_guard lock(mMutex);
    if (!mSizeRequested)
    {
        return false;
    }
    mSizeRequested = false;
    width = mRequestedWidth;
    height = mRequestedHeight;
    return true;
}

std::vector<AutomationRecord> HostRecorder::Automation() const
{
    std::lock_guard lock(mMutex);
    // Returns a copy taken under the lock, so the caller can use it while recording goes on.
    return mAutomation;
}

std::vector<MidiRecord> HostRecorder::Midi() const
{
    std::lock_guard lock(mMutex);
    return mMidi;
}

std::string HostRecorder::FormatAutomation(const std::vector<AutomationRecord>& records)
{
    std::string text;
    char line[96];
    for (const AutomationRecord& r : records)
    {
        switch (r.kind)
        {
        case AutomationRecord::Kind::Automate:
            std::snprintf(line, sizeof line, "%lld automate %d %.6f\n",
                          static_cast<long long>(r.samplePosition), r.index,
                          static_cast<double>(r.value));
            break;
        case AutomationRecord::Kind::BeginEdit:
            std::snprintf(line, sizeof line, "%lld begin %d\n",
                          static_cast<long long>(r.samplePosition), r.index);
            break;
        case AutomationRecord::Kind::EndEdit:
            std::snprintf(line, sizeof line, "%lld end %d\n",
                          static_cast<long long>(r.samplePosition), r.index);
            break;
        }
        text += line;
    }
    return text;
}

std::string HostRecorder::FormatMidi(const std::vector<MidiRecord>& records)
{
    std::string text;
    char byte[8];
    for (const MidiRecord& r : records)
    {
        text += std::to_string(r.samplePosition);
        for (uint8_t b : r.bytes)
        {
            // Each byte is two lowercase hex digits after a space: a record at 0 with bytes 0x90
            // 0x3C 0x64 prints "0 90 3c 64".
            std::snprintf(byte, sizeof byte, " %02x", b);
            text += byte;
        }
        text += "\n";
    }
    return text;
}
