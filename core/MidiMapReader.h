// Reads the MIDI map file: one binding per line,
//   <parameter name> cc <controller>[:<channel>]   or   <parameter name> k <note>[:<channel>]
// with ";" starting a comment. Used when the map is loaded or reloaded, and line by line when a
// learned binding is written back. Lines are cut as LineReader cuts them, with a byte of 0x80 or
// above ending a line; names are cut at 24 characters.
#pragma once

#include "commands/LineReader.h"

#include <cstdio>

enum class MidiBindingKind
{
    None,
    Controller,
    Note,
};

class MidiMapReader
{
  public:
    static constexpr int kLineBytes = LineReader::kLineChars;
    static constexpr LineReader::NonAscii kNonAscii = LineReader::NonAscii::kEndsLine;
    static constexpr int kNameChars = 24;

    explicit MidiMapReader(std::FILE* file) : mFile(file) {}

    // Advances to the next mapping line; false at the end of the file.
    bool ReadMapLine();
    // Parses one line as the file reader sees it (at most kLineBytes, no line end, nothing
    // outside 7-bit ASCII) into Name(), Kind(), Number() and Channel(); true for a mapping line.
    bool ParseLine(const char* line);
    // Parses "cc 64 : 1" / "k60" at text into Kind(), Number() and Channel().
    void ParseMapBinding(const char* text);

    const char* Name() const { return mName; }
    MidiBindingKind Kind() const { return mKind; }
    int Number() const { return mNumber; }
    // 0 when the line gives none.
    int Channel() const { return mChannel; }

  private:
    std::FILE* mFile;
    LineReader mLines{kNonAscii};
    char mName[kNameChars + 1] = {};
    MidiBindingKind mKind = MidiBindingKind::None;
    int mNumber = 0;
    int mChannel = 0;
};
