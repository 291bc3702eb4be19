#include "CVxImageReaderCache_p.h"
#include "ReaderPoolTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

CVxString imagePath(int n)
{
    return CVxString::fromLatin1("/images/") + CVxString::number(n) + CVxString::fromLatin1(".png");
}

class CVxImageReaderCacheTest : public ReaderPoolTest {
protected:
    CVxImageReaderCacheTest()
        : ReaderPoolTest("VX_STREAMING_IMAGE_READER_COUNT")
    {
    }
    void SetUp() override
    {
        ReaderPoolTest::SetUp();
        factory.reset(new CFakeImageReaderFactory());
    }

    CVxImageReaderCache& makeCache()
    {
        cache.emplace();
        factory->AddRef();
        cache->setImageReaderFactory(CVxComPtr<IVxImageFileReaderFactory>(factory.get()));
        return *cache;
    }

    CVxComPtr<IVxImageFileReader> acquire(const CVxString& path)
    {
        bool failed = false;
        return cache->acquireReader(path, &failed);
    }

    CVxComPtr<IVxImageFileReader> makeReader(const CVxString& path)
    {
        IVxImageFileReader* reader = nullptr;
        factory->createReader(path, 0, &reader);
        return CVxComPtr<IVxImageFileReader>(reader);
    }

    CVxComPtr<CFakeImageReaderFactory> factory;
    std::optional<CVxImageReaderCache> cache;
};

TEST_F(CVxImageReaderCacheTest, TheEnvironmentSetsTheLimitButNeverBelowFour)
{
    EXPECT_EQ(CVxImageReaderCache().limit(), 32);
    const std::pair<const char*, int> cases[] = { { "", 4 }, { "2", 4 }, { "10", 10 }, { "100", 100 } };
    for (const auto& [value, limit] : cases) {
        setLimit(value);
        EXPECT_EQ(CVxImageReaderCache().limit(), limit) << value;
    }
}

TEST_F(CVxImageReaderCacheTest, ClipsOfOneFileShareItsReaderWhichOutlivesThem)
{
    makeCache();
    const CVxComPtr<IVxImageFileReader> first = acquire(imagePath(1));
    const CVxComPtr<IVxImageFileReader> second = acquire(imagePath(1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(factory->created, 1);

    cache->releaseReader(first.get());
    cache->evictReaders(-1, false);
    EXPECT_TRUE(cache->contains(imagePath(1)));
    cache->releaseReader(second.get());
    EXPECT_EQ(cache->unusedCount(), 1);
    EXPECT_EQ(acquire(imagePath(1)).get(), first.get());
    EXPECT_EQ(factory->created, 1);
}

TEST_F(CVxImageReaderCacheTest, AFullCacheClosesTheLeastRecentlyAcquiredUnusedReader)
{
    setLimit("4");
    makeCache();
    std::vector<CVxComPtr<IVxImageFileReader>> used;
    for (int n = 0; n < 4; ++n)
        used.push_back(acquire(imagePath(n)));
    // Newest use of 0: 1 is now the least recent.
    cache->releaseReader(used[1].get());
    cache->releaseReader(used[0].get());
    acquire(imagePath(0));
    cache->releaseReader(used[0].get());

    ASSERT_TRUE(acquire(imagePath(4)));
    EXPECT_FALSE(cache->contains(imagePath(1)));
    EXPECT_TRUE(cache->contains(imagePath(0)));

    // Every entry in use: no room.
    acquire(imagePath(0));
    EXPECT_FALSE(acquire(imagePath(5)));
}

TEST_F(CVxImageReaderCacheTest, PreloadedReadersStayUntilForcedAndAnAlreadyCachedPathKeepsItsReader)
{
    makeCache();
    const CVxComPtr<IVxImageFileReader> preloaded = makeReader(imagePath(1));
    EXPECT_TRUE(cache->adoptPreloadedReader(imagePath(1), preloaded.get()));
    cache->evictReaders(-1, false);
    EXPECT_TRUE(cache->contains(imagePath(1)));

    const CVxComPtr<IVxImageFileReader> duplicate = makeReader(imagePath(1));
    EXPECT_TRUE(cache->adoptPreloadedReader(imagePath(1), duplicate.get()));
    EXPECT_TRUE(logged("Find image reader in cache for the preloaded image file reader!"));
    EXPECT_EQ(acquire(imagePath(1)).get(), preloaded.get());

    cache->releaseReader(preloaded.get());
    cache->evictReaders(-1, true);
    EXPECT_EQ(cache->size(), 0);
}

TEST_F(CVxImageReaderCacheTest, AFullCacheOfPreloadedReadersRefusesAnother)
{
    setLimit("4");
    makeCache();
    for (int n = 0; n < 4; ++n)
        EXPECT_TRUE(cache->adoptPreloadedReader(imagePath(n), makeReader(imagePath(n)).get()));
    EXPECT_FALSE(cache->adoptPreloadedReader(imagePath(4), makeReader(imagePath(4)).get()));
    EXPECT_TRUE(logged("There is no enough room in image reader cache for the preloaded image file reader!"));
    EXPECT_TRUE(cache->confirmPreloadedReader(imagePath(2)));
    EXPECT_FALSE(cache->confirmPreloadedReader(imagePath(4)));
}

TEST_F(CVxImageReaderCacheTest, ReleasingAForeignOrSpentReaderIsRefusedWithItsMessage)
{
    makeCache();
    const CVxComPtr<IVxImageFileReader> stranger = makeReader(imagePath(7));
    cache->releaseReader(stranger.get());
    EXPECT_TRUE(logged("Invalid image file reader!"));

    const CVxComPtr<IVxImageFileReader> reader = acquire(imagePath(1));
    cache->releaseReader(reader.get());
    cache->releaseReader(reader.get());
    EXPECT_TRUE(logged("Abnormal usage counter!"));
    EXPECT_EQ(cache->unusedCount(), 1);
}

TEST_F(CVxImageReaderCacheTest, WithoutAFactoryNothingIsMadeAndAnEmptyPathAsksForNothing)
{
    cache.emplace();
    EXPECT_FALSE(acquire(imagePath(1)));
    EXPECT_TRUE(logged("Missing image reader factory!"));
    EXPECT_FALSE(acquire(CVxString()));
}

TEST_F(CVxImageReaderCacheTest, WebImagePlaylistsAreReadThroughTheirOwnFactory)
{
    makeCache();
    const CVxString playlist = CVxString::fromLatin1("/playlists/asset.M3U8");
    EXPECT_FALSE(acquire(playlist));
    EXPECT_TRUE(logged("Missing web image reader factory!"));

    const CVxComPtr<CFakeImageReaderFactory> webFactory(new CFakeImageReaderFactory());
    webFactory->AddRef();
    cache->setWebImageReaderFactory(CVxComPtr<IVxImageFileReaderFactory>(webFactory.get()));
    EXPECT_TRUE(acquire(playlist));
    EXPECT_TRUE(acquire(imagePath(1)));
    EXPECT_EQ(webFactory->created, 1);
    EXPECT_EQ(factory->created, 1);
}

} // namespace
