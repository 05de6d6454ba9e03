/*
 * Tests loading PNG images from an embedded resource table. A two-pixel red PNG is built in memory
 * with libpng to check which ids, names and data lengths LoadPngResource accepts. The module's own
 * table is then checked against the image list file named by SOVEL_IMAGE_LIST, including a scaled
 * copy of each image for every editor scale.
 */
#include "draw/ShapePainter.h"
#include "gui/EditorScale.h"
#include "gui/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <png.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace
{
// Builds a 2 by 1 image of opaque red pixels. The first libpng call, with a null buffer, only
// reports the needed size. The second writes the image, and the vector is trimmed to the size
// actually written.
std::vector<unsigned char> RedPng()
{
    const unsigned char rgba[] = {255, 0, 0, 255, 255, 0, 0, 255};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr);
    std::vector<unsigned char> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr);
    out.resize(size);
    return out;
}

TEST(EmbeddedResources, LoadsPngResourcesByIdAndRefusesTheRest)
{
    const std::vector<unsigned char> png = RedPng();
    // Entries 101 and 102 share the real data but are cut to 7 and 8 bytes. Eight bytes is exactly
    // the PNG signature, which is too short for a whole image, and 103 is not in the table at all.
    const EmbeddedResource table[] = {
        {100, png.data(), png.size()}, {101, png.data(), 7}, {102, png.data(), 8}};
    struct Case
    {
        int id;
        const char* name;
        bool decodes;
    };
    // The name must end in ".png", compared without case; "img/png" lacks the dot, and a null name
    // is refused.
    const Case cases[] = {{100, "img/a.png", true},  {100, "IMG/A.PNG", true},
                          {100, "img/a.bmp", false}, {100, "img/png", false},
                          {100, nullptr, false},     {101, "img/a.png", false},
                          {102, "img/a.png", false}, {103, "img/a.png", false}};
    for (const Case& c : cases)
    {
        const auto bitmap = LoadPngResource(table, c.id, c.name);
        EXPECT_EQ(bitmap != nullptr, c.decodes) << c.id << " " << (c.name ? c.name : "null");
        if (bitmap)
        {
            // The packed pixel is alpha first, the same order as IColor.
            EXPECT_EQ(ReadPixel(*bitmap, 1, 0), 0xFFFF0000u);
        }
    }
}

// Every image the build embedded is listed under its id and decodes.
TEST(EmbeddedResources, ModuleImagesMatchTheImageList)
{
    std::ifstream list(SOVEL_IMAGE_LIST);
    ASSERT_TRUE(list.good());
    std::set<int> known;
    int listedCount = 0;
    std::string line;
    while (std::getline(list, line))
    {
        std::istringstream fields(line);
        int id = 0;
        std::string name;
        // Blank lines, '#' comments and lines without both an id and a name are skipped. A listed
        // image that the build did not embed is still counted, but it is not loaded.
        if (line.empty() || line[0] == '#' || !(fields >> id >> name))
        {
            continue;
        }
        ++listedCount;
        known.insert(id);
        if (!FindResource(ModuleResources(), id))
        {
            continue;
        }
        const std::unique_ptr<MemoryBitmap> image =
            LoadPngResource(ModuleResources(), id, name.c_str());
        ASSERT_NE(image, nullptr) << id;
        // The same picture drawn for every larger scale, as wide as the scale makes it.
        for (const int percent : EditorScale::kChoices)
        {
            // Each scale has its own resource id, which is added to the known set so that the
            // final loop accepts it.
            const int scaledId = EditorScale::ResourceId(id, percent);
            known.insert(scaledId);
            const std::unique_ptr<MemoryBitmap> scaled =
                LoadPngResource(ModuleResources(), scaledId, name.c_str());
            ASSERT_NE(scaled, nullptr) << id << " at " << percent << " %";
            EXPECT_EQ(scaled->Width(), EditorScale::Scaled(image->Width(), percent))
                << id << " at " << percent << " %";
        }
    }
    // The image list holds 63 entries. The final loop also rejects any embedded resource that
    // matches neither a listed id nor one of its scaled ids.
    EXPECT_EQ(listedCount, 63);
    for (const EmbeddedResource& resource : ModuleResources())
    {
        EXPECT_TRUE(known.count(resource.mId)) << resource.mId;
    }
}
} // namespace
