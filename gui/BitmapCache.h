// The process-wide store of decoded bitmaps, shared by every plug-in instance: a list of
// (resource id, bitmap) under its own lock. Bitmaps made at run time (scaled, cropped) are kept
// under id -1. Everything in it lives until it is released or the process ends.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class MemoryBitmap;

class BitmapCache
{
  public:
    static constexpr int kUnnamedId = -1;

    static BitmapCache& Instance();

    // The bitmap cached for id; if there is none, load() runs (under the lock, so an id is
    // decoded once however many instances ask at the same time) and a non-null result is kept.
    // A failed load is not remembered and will be tried again.
    MemoryBitmap* FindOrLoad(int id, const std::function<std::unique_ptr<MemoryBitmap>()>& load);
    // Takes ownership of bitmap under id.
    MemoryBitmap* Retain(int id, std::unique_ptr<MemoryBitmap> bitmap);
    // Removes the entry and deletes the bitmap; unknown bitmaps are ignored.
    void Release(MemoryBitmap* bitmap);
    bool Contains(const MemoryBitmap* bitmap);
    // The id the bitmap is cached under; kUnnamedId when it is not cached or made at run time.
    int IdOf(const MemoryBitmap* bitmap);

  private:
    BitmapCache() = default;

    std::mutex mMutex;
    std::vector<std::pair<int, std::unique_ptr<MemoryBitmap>>> mEntries;
};
