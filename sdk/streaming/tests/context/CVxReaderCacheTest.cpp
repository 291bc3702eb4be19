#include "CVxReaderCache_p.h"

#include "CCountedUnknown.h"

#include <gtest/gtest.h>

namespace {

// A reader stand-in whose deletion the test sees; the cache holds the only count once inserted.
CVxComPtr<IUnknown> readerOf(bool* deleted)
{
    return CVxComPtr<IUnknown>((new CCountedUnknown(deleted))->unknown());
}

} // namespace

TEST(CVxReaderCacheTest, TheLeastRecentlyUsedReaderGoesBeyondTheLimit)
{
    bool deleted[4] = {};
    CVxReaderCache<IUnknown> cache(2);
    const CVxString paths[] = { CVxString::fromLatin1("a"), CVxString::fromLatin1("b"), CVxString::fromLatin1("c"),
        CVxString::fromLatin1("d") };
    cache.insert(paths[0], readerOf(&deleted[0]));
    cache.insert(paths[1], readerOf(&deleted[1]));
    // Using a makes b the least recently used.
    EXPECT_TRUE(cache.find(paths[0]));
    cache.insert(paths[2], readerOf(&deleted[2]));
    EXPECT_EQ(cache.size(), 2);
    EXPECT_FALSE(deleted[0]);
    EXPECT_TRUE(deleted[1]);
    EXPECT_FALSE(cache.find(paths[1]));

    const CVxComPtr<IUnknown> held = cache.find(paths[2]);
    cache.clear();
    EXPECT_TRUE(deleted[0]);
    EXPECT_FALSE(deleted[2]) << "a reader handed out outlives the cache's count";
    EXPECT_EQ(cache.size(), 0);
}
