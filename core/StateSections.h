// The extension that follows the parameter values in the bank chunk: the magic "SVLX", a
// 32-bit container version, then sections of {4-character tag, 64-bit byte length, payload},
// the last of them the empty section "END ", so that a chunk cut between two sections is told
// from a whole one. Each section carries its own version inside its payload. Readers skip tags
// they do not know, so a newer writer can add sections that an older reader ignores; a newer
// container version is refused as a whole.
//
// Adding a section: write it with StateSectionWriter::Add under a new tag, and look it up
// with FindStateSection after ParseStateSections.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr std::uint32_t kStateSectionsVersion = 1;

struct StateSection
{
    char tag[4];
    std::span<const std::uint8_t> payload;
};

class StateSectionWriter
{
  public:
    // Starts the container (magic and version) at the end of `out`.
    explicit StateSectionWriter(std::vector<std::uint8_t>& out);
    void Add(const char (&tag)[5], std::span<const std::uint8_t> payload);
    // Ends the container; nothing may be added after it.
    void Finish();

  private:
    std::vector<std::uint8_t>& mOut;
};

// The sections of a container that fills `bytes` exactly, without the end marker; nothing
// when the magic is wrong, the version is newer than this reader's, a section runs past the
// end, or the end marker is missing or not last.
std::optional<std::vector<StateSection>> ParseStateSections(std::span<const std::uint8_t> bytes);
// The first section with the tag, or null.
const StateSection* FindStateSection(const std::vector<StateSection>& sections,
                                     const char (&tag)[5]);
