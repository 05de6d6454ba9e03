/*
 * Implements the shared cache as a linear search of one entry list, with every public call holding
 * mMutex for its whole run. Entries are found either by id or by bitmap pointer. Ownership stays
 * in the list's unique_ptrs, so a returned pointer stays valid until Release erases its entry,
 * even when the vector reallocates.
 */
#include "gui/BitmapCache.h"

#include "draw/MemoryBitmap.h"

#include <algorithm>

BitmapCache& BitmapCache::Instance()
{
    // A function-local static is built once, on first use, and its construction is thread-safe.
    static BitmapCache cache;
    return cache;
}

MemoryBitmap* BitmapCache::FindOrLoad(int id,
                                      const std::function<std::unique_ptr<MemoryBitmap>()>& load)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Entries under kUnnamedId are never matched by id, so each such call loads and stores a new
    // entry.
    if (id != kUnnamedId)
    {
        for (const auto& [entryId, bitmap] : mEntries)
        {
            if (entryId == id)
            {
                return bitmap.get();
            }
        }
    }
    // load runs with mMutex held, and std::mutex is not recursive, so load must not call back into
    // this cache.
    std::unique_ptr<MemoryBitmap> loaded = load();
    if (!loaded)
    {
        return nullptr;
    }
    mEntries.emplace_back(id, std::move(loaded));
    return mEntries.back().second.get();
}

MemoryBitmap* BitmapCache::Retain(int id, std::unique_ptr<MemoryBitmap> bitmap)
{
    // A null bitmap stores nothing and returns null without taking the lock.
    if (!bitmap)
    {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries.emplace_back(id, std::move(bitmap));
    return mEntries.back().second.get();
}

void BitmapCache::Release(MemoryBitmap* bitmap)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Removes every entry holding this pointer, and destroying its unique_ptr deletes the bitmap.
    std::erase_if(mEntries, [bitmap](const auto& entry) { return entry.second.get() == bitmap; });
}

bool BitmapCache::Contains(const MemoryBitmap* bitmap)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [bitmap](const auto& entry) { return entry.second.get() == bitmap; });
}

int BitmapCache::IdOf(const MemoryBitmap* bitmap)
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (const auto& entry : mEntries)
    {
        if (entry.second.get() == bitmap)
        {
            // Returns the id of the first entry that holds the pointer.
            return entry.first;
        }
    }
    return kUnnamedId;
}
