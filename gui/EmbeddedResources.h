// The editor's images, compiled into the module at build time from the image list, and looked
// up by resource id.
#pragma once

#include "draw/MemoryBitmap.h"

#include <cstddef>
#include <memory>
#include <span>

struct EmbeddedResource
{
    int mId;
    const unsigned char* mData;
    size_t mSize;
};

// Every image of the module (generated). Ids whose file was missing at build time are absent.
std::span<const EmbeddedResource> ModuleResources();

const EmbeddedResource* FindResource(std::span<const EmbeddedResource> resources, int id);

// A resource this short cannot be an image (a PNG's signature alone is 8 bytes).
constexpr size_t kMinResourceSize = 8;

// Decodes the PNG resource id when fileName's extension is "png" in any case. Null for another
// extension, a missing id, a resource of 7 bytes or less or undecodable bytes.
std::unique_ptr<MemoryBitmap> LoadPngResource(std::span<const EmbeddedResource> resources, int id,
                                              const char* fileName);
