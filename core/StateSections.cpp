/*
 * Builds and reads the section container. The writer's constructor emits magic and version, each
 * Add emits one tagged, length-prefixed payload, and Finish emits the empty end section, so calls
 * must go constructor, Adds, Finish. The parser walks the same layout. The sections it returns
 * hold spans into the caller's bytes, which must stay alive while they are used.
 */
#include "core/StateSections.h"

#include "core/ByteStream.h"

#include <cstring>

namespace
{
constexpr char kMagic[5] = "SVLX";
constexpr char kEndTag[5] = "END ";
} // namespace

StateSectionWriter::StateSectionWriter(std::vector<std::uint8_t>& out) : mOut(out)
{
    ByteWriter writer(mOut);
    writer.PutTag(kMagic);
    writer.Put<std::uint32_t>(kStateSectionsVersion);
}

void StateSectionWriter::Add(const char (&tag)[5], std::span<const std::uint8_t> payload)
{
    ByteWriter writer(mOut);
    writer.PutTag(tag);
    writer.Put<std::uint64_t>(payload.size());
    writer.PutBytes(payload.data(), payload.size());
}

void StateSectionWriter::Finish()
{
    Add(kEndTag, {});
}

std::optional<std::vector<StateSection>> ParseStateSections(std::span<const std::uint8_t> bytes)
{
    ByteReader reader(bytes);
    const auto magic = reader.Take(4);
    std::uint32_t version = 0;
    // Version 0 is refused along with newer versions; the writer only emits kStateSectionsVersion.
    if (!reader.Get(version) || std::memcmp(magic.data(), kMagic, 4) != 0 || version == 0 ||
        version > kStateSectionsVersion)
    {
        return std::nullopt;
    }
    std::vector<StateSection> sections;
    bool ended = false;
    while (!reader.AtEnd() && !ended)
    {
        StateSection section{};
        const auto tag = reader.Take(4);
        std::uint64_t length = 0;
        if (!reader.Get(length))
            return std::nullopt;
        section.payload = reader.Take(length);
        if (!reader.Ok())
            return std::nullopt;
        std::memcpy(section.tag, tag.data(), 4);
        // The end section stops the loop and is not returned; any bytes after it make the final
        // check fail.
        ended = std::memcmp(section.tag, kEndTag, 4) == 0;
        if (!ended)
            sections.push_back(section);
    }
    if (!ended || !reader.AtEnd())
        return std::nullopt;
    return sections;
}

const StateSection* FindStateSection(const std::vector<StateSection>& sections,
                                     const char (&tag)[5])
{
    for (const StateSection& section : sections)
    {
        // Only the first four characters are compared; the fifth character of the tag argument is
        // its terminator.
        if (std::memcmp(section.tag, tag, 4) == 0)
            return &section;
    }
    return nullptr;
}
