// Reads the MIDI map file: one binding per line,
//   <parameter name> cc <controller>[:<channel>]   or   <parameter name> k <note>[:<channel>]
// with ";" starting a comment. Used once while the plug-in is constructed.
#pragma once

#include <cstdint>
#include <cstdio>

struct MidiMapEntry
{
    int32_t parameter = -1; // internal parameter index; -1 = unbound
    uint32_t channels = 0;  // bit n = MIDI channel n + 1 accepted; 0xFFFF = all
};

enum class MidiSpecKind
{
    None,
    Controller,
    Note,
};

class MidiMapReader
{
public:
    static constexpr int kLineBytes = 128;
    static constexpr int kNameChars = 24;

    explicit MidiMapReader(std::FILE* file) : mFile(file) {}

    // Advances to the next mapping line; false at the end of the file.
    bool ReadMapLine();
    // Parses "cc 64 : 1" / "k60" at text into Kind(), Number() and Channel().
    void ParseMapSpec(const char* text);

    const char* Name() const { return mName; }
    MidiSpecKind Kind() const { return mKind; }
    int Number() const { return mNumber; }
    int Channel() const { return mChannel; }
    // The channel mask of the last mapping line: one channel, or all when the channel is 0 or
    // above 16.
    uint32_t ChannelMask() const;

private:
    void ReadPhysicalLine();

    std::FILE* mFile;
    bool mAtEnd = false;
    char mLine[kLineBytes + 1] = {};
    char mName[kNameChars + 1] = {};
    MidiSpecKind mKind = MidiSpecKind::None;
    int mNumber = 0;
    int mChannel = 0;
};
