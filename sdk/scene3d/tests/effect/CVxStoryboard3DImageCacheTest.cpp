/*
 * Checks an image cache's eviction order and its treatment of failed loads, using picture files
 * written into the fixture's folder. The eviction test fills the cache to capacity, touches the
 * oldest entry and loads one more picture to see which entry leaves. Lookups are part of the
 * scenario, because a successful find also renews an entry's age. The failure test reads the log
 * between steps, so each message is tied to the load that caused it.
 */
#include "CVxStoryboard3DImageCache.h"
#include "LoggedFileTest.h"

#include <QImage>

namespace {

class CVxStoryboard3DImageCacheTest : public LoggedFileTest {
protected:
    CVxString WriteImage(const std::string& name, int width = 4, int height = 3)
    {
        const CVxString path = files.Path(name);
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(QString::fromStdString(path.toStdString())));
        return path;
    }
    static bool Holds(CVxStoryboard3DImageCache& cache, const CVxString& path)
    {
        IVxVideoFrame* frame = nullptr;
        const bool found = cache.find(path, &frame);
        if (frame)
            frame->Release();
        return found;
    }
};

TEST_F(CVxStoryboard3DImageCacheTest, TheLeastRecentlyUsedImageGoesFirst)
{
    CVxStoryboard3DImageCache cache;
    std::vector<CVxString> paths;
    // The loop runs to kCapacity inclusive, giving one picture more than fits; that last one
    // forces the eviction.
    for (int i = 0; i <= int(CVxStoryboard3DImageCache::kCapacity); ++i)
        paths.push_back(WriteImage("i" + std::to_string(i) + ".png"));
    IVxVideoFrame* frame = nullptr;
    ASSERT_TRUE(cache.load(paths[0], 0, 0, &frame));
    ASSERT_NE(frame, nullptr);
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    EXPECT_EQ(position.width, 4);
    frame->Release();
    for (std::size_t i = 1; i < CVxStoryboard3DImageCache::kCapacity; ++i)
        ASSERT_TRUE(cache.load(paths[i], 0, 0));
    // Refreshed, the first image is no longer the next to go: the second is.
    EXPECT_TRUE(Holds(cache, paths[0]));
    ASSERT_TRUE(cache.load(paths.back(), 0, 0));
    EXPECT_EQ(cache.size(), CVxStoryboard3DImageCache::kCapacity);
    EXPECT_TRUE(Holds(cache, paths[0]));
    EXPECT_FALSE(Holds(cache, paths[1]));
    EXPECT_TRUE(Holds(cache, paths[2]));
    cache.clear();
    EXPECT_FALSE(Holds(cache, paths[0]));
}

TEST_F(CVxStoryboard3DImageCacheTest, UndecodableFilesAreNotKeptAndTriedAgain)
{
    CVxStoryboard3DImageCache cache;
    EXPECT_FALSE(cache.load(CVxString(), 0, 0));
    EXPECT_EQ(TakeLogged(), "");
    const CVxString path = files.Write("broken.png", "not a picture");
    // An empty path fails silently, whereas a file that exists but cannot be decoded fails with a
    // logged message.
    EXPECT_FALSE(cache.load(path, 0, 0));
    EXPECT_EQ(TakeLogged(), "Failed to load image file " + path.toStdString() + "\n");
    EXPECT_EQ(cache.size(), 0u);
    // Overwriting the same path shows that the earlier failure was not remembered.
    WriteImage("broken.png", 8, 8);
    EXPECT_TRUE(cache.load(path, 0, 0));
}

} // namespace
