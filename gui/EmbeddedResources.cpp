/*
 * Finds an embedded image by scanning for the first entry with the id, and decodes it when it is a
 * PNG.
 */
#include "gui/EmbeddedResources.h"

#include "draw/PngDecoder.h"

#include <strings.h>

#include <cstring>

const EmbeddedResource* FindResource(std::span<const EmbeddedResource> resources, int id)
{
    for (const EmbeddedResource& resource : resources)
    {
        if (resource.mId == id)
        {
            return &resource;
        }
    }
    return nullptr;
}

std::unique_ptr<MemoryBitmap> LoadPngResource(std::span<const EmbeddedResource> resources, int id,
                                              const char* fileName)
{
    // A null name or one with no dot is refused, and the case-insensitive test lets "a.PNG"
    // through.
    const char* dot = fileName ? std::strrchr(fileName, '.') : nullptr;
    if (!dot || strcasecmp(dot + 1, "png") != 0)
    {
        return nullptr;
    }
    const EmbeddedResource* resource = FindResource(resources, id);
    // A missing or too-short resource is refused before the decoder sees it.
    if (!resource || resource->mSize < kMinResourceSize)
    {
        return nullptr;
    }
    return DecodePng(resource->mData, resource->mSize);
}
