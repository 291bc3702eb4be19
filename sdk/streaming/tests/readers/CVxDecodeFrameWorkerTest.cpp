/*
 * Reads short generated clips through a video reader with the Reverse request flag and checks that
 * the frames it gives match a forward decode. Each file is read through one reader for a whole
 * run, so what an earlier read left queued is part of what the next one meets, and the order of
 * the reads matters. Frames are recognised by the number frameNumberOf reads from the picture.
 */
#include "VxReaderTesting.h"

#include <gtest/gtest.h>

namespace {

// Times are in microseconds and frames lie 40000 apart, so this is far too small to reach a
// neighbouring frame.
constexpr std::int64_t kReverseTolerance = 1000;

using DecodeFrameWorkerTest = ReaderTest;

// Fifty frames at a group size of 12 do not divide evenly: 4 * 12 = 48 leaves two over, so a walk
// from the end crosses several group borders.
STestVideoSpec reverseSpec(ETestVideoCodec codec, int bFrames)
{
    STestVideoSpec media;
    media.codec = codec;
    media.bFrames = bFrames;
    media.frameCount = 50;
    media.gopSize = 12;
    return media;
}

// Reverse playback shows the forward decode in reverse order, frame by frame.
TEST_F(DecodeFrameWorkerTest, ReversePlaybackIsTheForwardDecodeReversed)
{
    const struct {
        const char* name;
        STestVideoSpec media;
    } cases[] = { { "reverse-h264.mp4", reverseSpec(ETestVideoCodec::H264, 2) },
        { "reverse-hevc.mp4", reverseSpec(ETestVideoCodec::Hevc, 0) } };
    for (const auto& c : cases) {
        CVxComPtr<IVxVideoFileReader> reader = open(mediaFile(c.name, c.media));
        ASSERT_TRUE(reader) << c.name;
        const SVxVideoReadRequest reverse = requestOf(SVxVideoReadRequest::Reverse);
        for (int i = c.media.frameCount - 1; i >= 0; --i) {
            IVxVideoFrame* out = nullptr;
            ASSERT_EQ(
                reader->getVideoFrameAtTime(VxTestFrameTime(c.media, i), kReverseTolerance, {}, 0, &reverse, &out),
                VxResultSuccess)
                << c.name << " frame " << i;
            CVxComPtr<IVxVideoFrame> frame(out);
            EXPECT_EQ(frameNumberOf(frame.get()), i) << c.name;
            EXPECT_EQ(frame->GetStreamTime(), VxTestFrameTime(c.media, i)) << c.name;
        }
    }
}

TEST_F(DecodeFrameWorkerTest, JumpsAndTheEdgesOfTheFile)
{
    const STestVideoSpec media = reverseSpec(ETestVideoCodec::H264, 2);
    CVxComPtr<IVxVideoFileReader> reader = open(mediaFile("reverse-h264.mp4", media));
    ASSERT_TRUE(reader);
    const SVxVideoReadRequest reverse = requestOf(SVxVideoReadRequest::Reverse);
    const std::int64_t end = VxTestFrameTime(media, media.frameCount);
    // 50000 lies between frame 1 at 40000 and frame 2 at 80000, and must give 1: a reverse read
    // gives the frame on show at that time, not the next to start.
    const struct {
        std::int64_t time;
        int frame;
    } reads[] = {
        { end + 3000000, media.frameCount - 1 }, // the last frame covers every later time
        { VxTestFrameTime(media, 30), 30 }, { VxTestFrameTime(media, 29), 29 },
        { VxTestFrameTime(media, 5), 5 }, // more than a second away: a new segment
        { 50000, 1 }, { 10000, 0 }, { VxTestFrameTime(media, 44), 44 }, // forward again, past the queued range
    };
    for (const auto& read : reads) {
        IVxVideoFrame* out = nullptr;
        ASSERT_EQ(reader->getVideoFrameAtTime(read.time, kReverseTolerance, {}, 0, &reverse, &out), VxResultSuccess)
            << read.time;
        CVxComPtr<IVxVideoFrame> frame(out);
        EXPECT_EQ(frameNumberOf(frame.get()), read.frame) << read.time;
    }
    // A forward read after reverse ones resets the worker and decodes on the reader's thread.
    IVxVideoFrame* out = nullptr;
    ASSERT_EQ(reader->getVideoFrameAtTime(VxTestFrameTime(media, 20), kReverseTolerance, {}, 0, nullptr, &out),
        VxResultSuccess);
    CVxComPtr<IVxVideoFrame> frame(out);
    EXPECT_EQ(frameNumberOf(frame.get()), 20);
}

} // namespace
