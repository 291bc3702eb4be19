/*
 * Checks how an icon cache matches, replaces and drops thumbnails. An entry answers for its own
 * path and flags when the asked time is close enough to the stored one, and storing within that
 * window replaces the image instead of adding an entry. Look-ups also matter to trim, which goes
 * by recent use.
 */
#include "CVxIconCache_p.h"

#include <gtest/gtest.h>

namespace {

// The width serves as a label: tests read it back to tell which stored image answered.
CVxRefPtr<SVxIcon> iconOfWidth(int width, std::int64_t time)
{
    return CVxRefPtr<SVxIcon>(new SVxIcon(QImage(width, 2, QImage::Format_RGBA8888_Premultiplied), time));
}

const CVxString kClip = CVxString::fromLatin1("/media/clip.mp4");

} // namespace

TEST(CVxIconCacheTest, AThumbnailAnswersWithinItsTimeWindowAtTheAskedTime)
{
    CVxIconCache cache;
    cache.store(kClip, 1966667, 0, iconOfWidth(10, 1966667));
    const CVxRefPtr<SVxIcon> hit = cache.find(kClip, 2000000, 0);
    ASSERT_TRUE(hit);
    // The hit carries the asked time, not the stored 1966667.
    EXPECT_EQ(hit->time, 2000000);
    EXPECT_EQ(hit->image.width(), 10);

    // The window includes its edge on both sides: 2000000 - 1966667 = 33333 answers, while 33334
    // does not. The last two rows try the same distance next to time 0.
    const struct {
        std::int64_t stored;
        std::int64_t asked;
        bool answers;
    } cases[] = {
        { 1966667, 2000000, true },
        { 1966666, 2000000, false },
        { 2033333, 2000000, true },
        { 2033334, 2000000, false },
        { 0, 33333, true },
        { 33333, 0, true },
    };
    for (const auto& c : cases) {
        // A fresh cache for each row, so that an entry from an earlier row cannot answer.
        CVxIconCache one;
        one.store(kClip, c.stored, 0, iconOfWidth(10, c.stored));
        EXPECT_EQ(bool(one.find(kClip, c.asked, 0)), c.answers) << c.stored << " for " << c.asked;
    }
}

TEST(CVxIconCacheTest, TheEarliestThumbnailInTheWindowAnswers)
{
    CVxIconCache cache;
    cache.store(kClip, 1000000, 0, iconOfWidth(10, 1000000));
    // 40000 after the first, so outside its window and kept as a second entry. 1020000 is 20000
    // from both and gets the earlier one; 1040000 is out of reach of the first.
    cache.store(kClip, 1040000, 0, iconOfWidth(20, 1040000));
    EXPECT_EQ(cache.find(kClip, 1020000, 0)->image.width(), 10);
    EXPECT_EQ(cache.find(kClip, 1040000, 0)->image.width(), 20);
}

TEST(CVxIconCacheTest, KeyFrameAndExactThumbnailsAreKeptApart)
{
    CVxIconCache cache;
    cache.store(kClip, 500000, CVxIconCache::kKeyFrameFlag, iconOfWidth(10, 500000));
    EXPECT_FALSE(cache.find(kClip, 500000, 0));
    cache.store(kClip, 500000, 0, iconOfWidth(20, 500000));
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.find(kClip, 500000, CVxIconCache::kKeyFrameFlag)->image.width(), 10);
    EXPECT_EQ(cache.find(kClip, 500000, 0)->image.width(), 20);
    EXPECT_FALSE(cache.find(CVxString::fromLatin1("/media/other.mp4"), 500000, 0));
}

TEST(CVxIconCacheTest, AThumbnailInTheWindowOfAnEntryReplacesItsImage)
{
    CVxIconCache cache;
    cache.store(kClip, 1000000, 0, iconOfWidth(10, 1000000));
    cache.store(kClip, 1020000, 0, iconOfWidth(20, 1020000));
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(cache.find(kClip, 1000000, 0)->image.width(), 20);
}

TEST(CVxIconCacheTest, TrimDropsTheLeastRecentlyUsed)
{
    CVxIconCache cache;
    // Steps of 100000 exceed the window, so all 129 stay separate, one more than the trim below
    // keeps.
    for (int i = 0; i < 129; ++i)
        cache.store(kClip, std::int64_t(i) * 100000, 0, iconOfWidth(i + 1, std::int64_t(i) * 100000));
    // A look-up counts as use: thumbnail 0 outlives thumbnail 1.
    ASSERT_TRUE(cache.find(kClip, 0, 0));
    cache.trim(128);
    EXPECT_EQ(cache.size(), 128);
    EXPECT_TRUE(cache.find(kClip, 0, 0));
    EXPECT_FALSE(cache.find(kClip, 100000, 0));
    EXPECT_TRUE(cache.find(kClip, 200000, 0));
    cache.trim(0);
    EXPECT_EQ(cache.size(), 0);
    EXPECT_FALSE(cache.find(kClip, 0, 0));
}

TEST(CVxIconCacheTest, ACopyOutlivesTheCacheAndTheCacheOutlivesItsCopies)
{
    CVxRefPtr<SVxIcon> copy;
    {
        CVxIconCache cache;
        cache.store(kClip, 0, 0, iconOfWidth(10, 0));
        copy = cache.find(kClip, 1000, 0);
        // The result is dropped at once, which must not take the image away from the cache.
        cache.find(kClip, 2000, 0);
        EXPECT_EQ(cache.find(kClip, 0, 0)->image.width(), 10);
    }
    EXPECT_EQ(copy->image.width(), 10);
    // Still 1000 after look-ups at 2000 and 0, so a later hit does not change the time of an
    // earlier copy.
    EXPECT_EQ(copy->time, 1000);
}
