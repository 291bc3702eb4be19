/*
 * Checks the cache that keeps waveforms by file path and samples per point. A lookup accepts an
 * entry of the same path up to 10 samples per point away and takes the nearest. An insert goes by
 * the same closeness, so near duplicates do not pile up, and trimming goes by last use.
 */
#include "CVxWaveformCache_p.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const CVxString kSong = CVxString::fromLatin1("/media/song.m4a");

// One point: its smallest value, then its largest. Different arguments let a test tell whose
// waveform it got back.
std::vector<float> peaksOf(float value)
{
    return { -value, value };
}

} // namespace

TEST(CVxWaveformCacheTest, SamplesPerPointWithinTheToleranceShareAnEntry)
{
    // The tolerance counts on both sides and includes its ends: 990 and 1010 find the entry at
    // 1000, 989 and 1011 do not.
    const struct {
        std::int64_t asked;
        bool found;
    } cases[] = { { 1000, true }, { 1008, true }, { 990, true }, { 1010, true }, { 1011, false }, { 989, false } };
    for (const auto& c : cases) {
        CVxWaveformCache cache;
        cache.insert(kSong, 1000, peaksOf(0.5f), {});
        const CVxWaveformCache::SEntry* entry = cache.find(kSong, c.asked);
        ASSERT_EQ(entry != nullptr, c.found) << c.asked;
        EXPECT_TRUE(!entry || entry->samplesPerPoint == 1000) << c.asked;
    }
}

TEST(CVxWaveformCacheTest, TheNearestEntryOfThePathAnswers)
{
    CVxWaveformCache cache;
    cache.insert(kSong, 1000, peaksOf(0.1f), {});
    cache.insert(kSong, 1012, peaksOf(0.2f), {});
    // This path begins with the whole of the other one. Its 1004 would match the first lookup
    // exactly, so an answer of 1000 shows that paths are compared in full.
    cache.insert(CVxString::fromLatin1("/media/song.m4a2"), 1004, peaksOf(0.3f), {});
    EXPECT_EQ(cache.size(), 3);
    EXPECT_EQ(cache.find(kSong, 1004)->samplesPerPoint, 1000);
    // Both entries are within reach of 1007, 7 and 5 away, so the nearer 1012 answers.
    EXPECT_EQ(cache.find(kSong, 1007)->samplesPerPoint, 1012);
    // A tie goes to the lower.
    EXPECT_EQ(cache.find(kSong, 1006)->samplesPerPoint, 1000);
    EXPECT_FALSE(cache.find(CVxString::fromLatin1("/media/SONG.m4a"), 1000)) << "paths compare with their case";
}

TEST(CVxWaveformCacheTest, AnEquivalentEntryIsKeptAndTheNewWaveformDropped)
{
    CVxWaveformCache cache;
    cache.insert(kSong, 1000, peaksOf(0.1f), {});
    // 1005 is within 10 of 1000, so insert returns the entry already there, with its old peaks and
    // its empty right channel.
    const CVxWaveformCache::SEntry* entry = cache.insert(kSong, 1005, peaksOf(0.9f), peaksOf(0.9f));
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(entry->samplesPerPoint, 1000);
    EXPECT_EQ(entry->leftPeaks, peaksOf(0.1f));
    EXPECT_TRUE(entry->rightPeaks.empty());
}

TEST(CVxWaveformCacheTest, TrimDropsTheLeastRecentlyUsed)
{
    CVxWaveformCache cache;
    for (int i = 0; i < 17; ++i)
        cache.insert(kSong, 100 * (i + 1), peaksOf(float(i)), {});
    // The lookup counts as a use. It makes the oldest of the 17 entries the newest, so trimming to
    // 16 drops 200 in its place.
    ASSERT_TRUE(cache.find(kSong, 100));
    cache.trim(16);
    EXPECT_EQ(cache.size(), 16);
    EXPECT_TRUE(cache.find(kSong, 100));
    EXPECT_FALSE(cache.find(kSong, 200));
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
}

TEST(CVxWaveformCacheTest, TheLargestSamplesPerPointAreLookedUpWithoutOverflow)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    CVxWaveformCache cache;
    cache.insert(kSong, kLargest, peaksOf(0.5f), {});
    // Adding the tolerance to the largest 64-bit value would overflow, so this lookup works only
    // if the comparison avoids that sum.
    EXPECT_TRUE(cache.find(kSong, kLargest - 3));
    EXPECT_FALSE(cache.find(kSong, 1));
}
