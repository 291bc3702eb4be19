/*
 * Fills CVxVideoFrameCacheFile with known frames and pops them again, checking order, times,
 * pixels and colour properties. The cache works as a stack whose newest frames are held in memory
 * while older ones go to a file, so the tests vary the number held to reach both places. They also
 * cover the file's life, from open() through rewind() to clear(), and the calls that are refused
 * with a log message.
 */
#include "CVxHostVideoFrameAllocator.h"
#include "CVxVideoFrameCacheFile_p.h"
#include "ConvertTesting.h"
#include "VxPixelFormat.h"
#include "VxTestHostFrame.h"
#include "VxVideoFrameProperties.h"

#include <vector>

namespace {

constexpr int kCachedFrameCount = 5;

// times[i] belongs to frames[i]. It is kept beside the frame because append() takes the time as an
// argument of its own.
struct SCachedFrames {
    std::vector<CVxComPtr<IVxVideoFrame>> frames;
    std::vector<std::int64_t> times;
};

// Odd-sized frames of random bytes, each with colour properties of its own.
SCachedFrames makeCachedFrames(int format)
{
    SCachedFrames made;
    for (int i = 0; i < kCachedFrameCount; ++i) {
        // A width of 70 is no multiple of the 16 or 64 given to the allocators below.
        CVxComPtr<IVxVideoFrame> frame = VxMakeTestHostFrame(format, 70, 38);
        // A seed per frame, so that frames popped in the wrong order differ in their pixels too.
        VxFillTestFrameRandomly(frame.get(), std::uint32_t(i + 1));
        frame->SetProperty(VxPropertyFullRangeYuv, CVxVariant(i % 2 == 0));
        frame->SetProperty(VxPropertyYuvColorMatrix, CVxVariant(i));
        made.frames.push_back(frame);
        made.times.push_back(i * 40000);
    }
    return made;
}

using VideoFrameCacheFileTest = ConvertTest;

} // namespace

TEST_F(VideoFrameCacheFileTest, FramesComeBackNewestFirstWhetherHeldOrSpilled)
{
    for (const int framesInMemory : { 0, 2 }) {
        for (const int format : { int(VxPixelFormatYUV420P), int(VxPixelFormatNV12), int(VxPixelFormatP010LE) }) {
            SCOPED_TRACE(::testing::Message() << "in memory " << framesInMemory << ", format " << format);
            const SCachedFrames source = makeCachedFrames(format);
            const CVxRefPtr<CVxVideoFrameCacheFile> cache(new CVxVideoFrameCacheFile(framesInMemory));
            ASSERT_TRUE(cache->open(folder.pathOf("frames.tmp")));
            for (int i = 0; i < kCachedFrameCount; ++i) {
                ASSERT_TRUE(cache->append(source.frames[i].get(), source.times[i]));
                // The frames kept in memory and the one just added stay; older ones are in the file.
                EXPECT_EQ(cache->heldFrameCount(), std::min(i + 1, framesInMemory + 1));
            }
            // Frames read back get lines of another alignment than the ones written.
            const CVxComPtr<IVxVideoFrameAllocator> allocator(new CVxHostVideoFrameAllocator(16));
            // With two kept in memory, frames 4, 3 and 2 come from there and 1 and 0 from the
            // file. With none, all but frame 4 are read back.
            for (int i = kCachedFrameCount - 1; i >= 0; --i) {
                CVxComPtr<IVxVideoFrame> popped;
                // No frame has this time, so a pop that left it unset could not pass for frame 0,
                // whose time is 0.
                std::int64_t time = -1;
                ASSERT_EQ(
                    cache->PopVideoFrameFromCache(allocator.get(), &popped, &time), CVxVideoFrameCacheFile::Popped);
                EXPECT_EQ(time, source.times[i]);
                EXPECT_EQ(VxTestFrameDifference(source.frames[i].get(), popped.get()), "");
                EXPECT_EQ(popped->GetProperty(VxPropertyFullRangeYuv).toBool(), i % 2 == 0);
                EXPECT_EQ(popped->GetProperty(VxPropertyYuvColorMatrix).toInt(), i);
            }
            CVxComPtr<IVxVideoFrame> none;
            std::int64_t time = 0;
            // Running out is a result of its own, which lets a caller tell it from a popped frame.
            EXPECT_EQ(cache->PopVideoFrameFromCache(allocator.get(), &none, &time), CVxVideoFrameCacheFile::Empty);
        }
    }
}

TEST_F(VideoFrameCacheFileTest, RewoundFileIsFilledAgainAndClearingDeletesIt)
{
    const SCachedFrames first = makeCachedFrames(VxPixelFormatYUV420P);
    const CVxRefPtr<CVxVideoFrameCacheFile> cache(new CVxVideoFrameCacheFile(0));
    ASSERT_TRUE(cache->open(folder.pathOf("frames.tmp")));
    for (int i = 0; i < kCachedFrameCount; ++i)
        ASSERT_TRUE(cache->append(first.frames[i].get(), first.times[i]));
    // The five frames leave old data in the file, which the second filling has to replace.
    EXPECT_TRUE(folder.exists("frames.tmp"));

    cache->rewind();
    EXPECT_TRUE(cache->isEmpty());
    // Written from the start again: the second filling reads back its own frames.
    const CVxComPtr<IVxVideoFrame> second = VxMakeTestHostFrame(VxPixelFormatYUV420P, 70, 38);
    VxFillTestFrameRandomly(second.get(), 99);
    ASSERT_TRUE(cache->append(second.get(), 7));
    // Nothing extra is kept in memory, so adding this frame moves the one of time 7 into the file.
    ASSERT_TRUE(cache->append(first.frames[0].get(), 8));
    const CVxComPtr<IVxVideoFrameAllocator> allocator(new CVxHostVideoFrameAllocator(64));
    CVxComPtr<IVxVideoFrame> popped;
    std::int64_t time = 0;
    // Takes the held frame of time 8 out of the way. The second pop overwrites both results with
    // the frame read from the file, and that is the one compared.
    ASSERT_EQ(cache->PopVideoFrameFromCache(allocator.get(), &popped, &time), CVxVideoFrameCacheFile::Popped);
    ASSERT_EQ(cache->PopVideoFrameFromCache(allocator.get(), &popped, &time), CVxVideoFrameCacheFile::Popped);
    EXPECT_EQ(time, 7);
    EXPECT_EQ(VxTestFrameDifference(second.get(), popped.get()), "");

    // The file goes at this call, while the cache object still exists.
    cache->clear();
    EXPECT_FALSE(folder.exists("frames.tmp"));
}

TEST_F(VideoFrameCacheFileTest, RefusesFramesItCannotKeep)
{
    const CVxRefPtr<CVxVideoFrameCacheFile> cache(new CVxVideoFrameCacheFile(0));
    const CVxComPtr<IVxVideoFrame> frame = VxMakeTestHostFrame(VxPixelFormatYUV420P, 16, 16);
    // The frame itself is valid, so the refusal comes from the missing open().
    EXPECT_FALSE(cache->append(frame.get(), 0));
    EXPECT_TRUE(logged("cache file not opened!"));
    ASSERT_TRUE(cache->open(folder.pathOf("frames.tmp")));
    // Tried after a successful open(), or the message about the unopened file could come first.
    EXPECT_FALSE(cache->append(nullptr, 0));
    EXPECT_TRUE(logged("input frame is null!"));

    const CVxRefPtr<CVxVideoFrameCacheFile> nowhere(new CVxVideoFrameCacheFile(0));
    // The folder in this path does not exist, and open() does not create it.
    EXPECT_FALSE(nowhere->open(folder.pathOf("missing/frames.tmp")));
    EXPECT_TRUE(logged("open cache file failed!"));
}
