/*
 * Compares FFmpeg readers that fetch media through the web manager with FFmpeg readers of the same
 * bytes on disk, for video and audio, and checks certificate refusal and interruption. Reader
 * calls block while they wait for ranges, and the ranges arrive through the GUI thread's event
 * loop, so opening and reading happen on another thread while the GUI thread keeps running. The
 * local reader gives the expected values. Request counts on the test server show which ranges were
 * really fetched.
 */
#include "../audio/AudioReaderTesting.h"
#include "../readers/VxReaderTesting.h"
#include "CCountedUnknown.h"
#include "CVxFFmpegAudioReaderFactory.h"
#include "CVxFFmpegVideoReaderFactory.h"
#include "CVxInterruptionRefObject.h"
#include "WebTestFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

// Tolerance handed to getVideoFrameAtTime by both the web and the local reads, so that the two
// choose frames under the same rule.
constexpr std::int64_t kRangeReadTolerance = 1000;

// FFmpeg's video reader over "http://" and "https://" addresses, read through the manager's ranges.
class CVxRegionWebReaderFFMpegIOTest : public WebTest {
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        // The manager has to exist before the web factory, which is given a pointer to it below.
        makeManager();
        m_resourceManager.reset(new CCountedUnknown());
        interrupt.reset(new CVxInterruptionRefObject());
        IVxVideoFileReaderFactory* made = nullptr;
        ASSERT_EQ(
            CreateFFmpegVideoReaderFactory(m_resourceManager->unknown(), 0, interrupt.get(), &made, manager.get()),
            VxResultSuccess);
        webFactory.reset(made);
        // The reference factory gets neither the interruption object nor the manager, so its
        // readers do not go through the manager's ranges.
        ASSERT_EQ(CreateFFmpegVideoReaderFactory(m_resourceManager->unknown(), 0, nullptr, &made), VxResultSuccess);
        localFactory.reset(made);
    }
    void TearDown() override
    {
        // The factories go before the base teardown, because webFactory was made with the base
        // fixture's manager.
        webFactory.reset();
        localFactory.reset();
        WebTest::TearDown();
    }

    // A video of several 1 MiB ranges: every frame a key frame, so that it is large.
    static const std::string& media()
    {
        // A function-local static is initialised once, so the costly encoding is shared by the
        // tests of a run. The bytes are copied out before the temporary folder goes.
        static const std::string bytes = [] {
            CTemporaryFolder made;
            EXPECT_TRUE(VxWriteTestVideo(made.bytesOf("web.mp4"), sourceVideo()));
            return made.contentsOf("web.mp4");
        }();
        return bytes;
    }
    static STestVideoSpec sourceVideo()
    {
        STestVideoSpec video;
        video.width = 1280;
        video.height = 720;
        video.frameCount = 100;
        // The interruption test also relies on this: with key frames only, a frame can be decoded
        // without the bytes of earlier frames.
        video.gopSize = 1;
        return video;
    }

    // Opens path with the factory while the GUI thread answers the manager's events.
    CVxComPtr<IVxVideoFileReader> openOffGuiThread(IVxVideoFileReaderFactory* factory, const CVxString& path)
    {
        IVxVideoFileReader* reader = nullptr;
        // Called on the GUI thread itself, createReader would block the event loop that has to
        // deliver its ranges. The result code is not kept, so callers test the returned pointer.
        runOffGuiThread([&] { factory->createReader(path, {}, 0, nullptr, &reader); });
        return CVxComPtr<IVxVideoFileReader>(reader);
    }

    // The defaults cannot be mistaken for a frame that was read: frame 0 at time 0 is valid, while
    // -1 for both means that no frame came.
    struct SFrameRead {
        VxResult result = VxResultFailure;
        int number = -1;
        std::int64_t time = -1;
    };
    SFrameRead readAt(IVxVideoFileReader* reader, std::int64_t time)
    {
        SFrameRead read;
        runOffGuiThread([&] { read = readAtHere(reader, time); });
        return read;
    }
    // Reads on the calling thread, so for a web reader that must not be the GUI thread. readAt
    // wraps it for the usual case, and the interruption test calls it from a thread of its own.
    static SFrameRead readAtHere(IVxVideoFileReader* reader, std::int64_t time)
    {
        SFrameRead read;
        IVxVideoFrame* out = nullptr;
        read.result = reader->getVideoFrameAtTime(time, kRangeReadTolerance, {}, 0, nullptr, &out);
        // Takes over the reference returned through out, so the frame is released when the
        // function returns.
        CVxComPtr<IVxVideoFrame> frame(out);
        if (frame) {
            read.number = frameNumberOf(frame.get());
            read.time = frame->GetStreamTime();
        }
        return read;
    }

    // The ranges of the media that reached the server, not FFmpeg's own size probe.
    static int rangeRequestsOf(const CTestWebServer& server, const std::string& path)
    {
        int count = 0;
        // Only the exact text "bytes=0-" is left out. A first range with an end, such as
        // "bytes=0-1048575", is counted.
        for (const STestHttpRequest& request : server.requestsOf(path))
            count += request.range != "bytes=0-" ? 1 : 0;
        return count;
    }

    CVxRefPtr<CVxInterruptionRefObject> interrupt;
    CVxComPtr<IVxVideoFileReaderFactory> webFactory;
    CVxComPtr<IVxVideoFileReaderFactory> localFactory;

private:
    CVxComPtr<CCountedUnknown> m_resourceManager;
};

TEST_F(CVxRegionWebReaderFFMpegIOTest, DecodesWebMediaAsItDecodesTheSameFile)
{
    ASSERT_GT(media().size(), std::size_t(4 * CVxRegionWebReader::kSliceSize)) << "the media spans several ranges";
    const CVxString local = folder.makeFile("local.mp4", media());
    for (CTestWebServer::ETls tls : { CTestWebServer::ETls::None, CTestWebServer::ETls::Trusted }) {
        CTestWebServer server(tls);
        server.serve("/web.mp4", media());
        const CVxString url = CVxString::fromStdString(server.url("/web.mp4"));
        CVxComPtr<IVxVideoFileReader> web = openOffGuiThread(webFactory.get(), url);
        ASSERT_TRUE(web) << server.url("/web.mp4");
        CVxComPtr<IVxVideoFileReader> file = openOffGuiThread(localFactory.get(), local);
        ASSERT_TRUE(file);

        SVxVideoStreamInfo webInfo;
        SVxVideoStreamInfo fileInfo;
        ASSERT_EQ(web->getVideoStreamInfo(0, &webInfo), VxResultSuccess);
        ASSERT_EQ(file->getVideoStreamInfo(0, &fileInfo), VxResultSuccess);
        EXPECT_EQ(webInfo.width, fileInfo.width);
        EXPECT_EQ(webInfo.duration, fileInfo.duration);
        const std::int64_t last = VxTestFrameTime(sourceVideo(), sourceVideo().frameCount - 1);
        // The order begins at the end and jumps to the start, the middle and back again, so the
        // reader has to seek in both directions and return to ranges it already has.
        for (std::int64_t time : { last, std::int64_t(0), last / 2, last / 2 + 40000, std::int64_t(120000) }) {
            const SFrameRead fromWeb = readAt(web.get(), time);
            const SFrameRead fromFile = readAt(file.get(), time);
            EXPECT_EQ(fromWeb.result, VxResultSuccess) << time;
            EXPECT_EQ(fromWeb.number, fromFile.number) << time;
            EXPECT_EQ(fromWeb.time, fromFile.time) << time;
        }
        // Every range was fetched once, however often it was read.
        const int ranges = int((media().size() - 1) / CVxRegionWebReader::kSliceSize + 1);
        EXPECT_LE(rangeRequestsOf(server, "/web.mp4"), ranges);
    }
}

// Channel 0 of every buffer from time on, after the time of the first.
std::vector<double> samplesFrom(IVxAudioFileReader* reader, std::int64_t time)
{
    std::vector<double> values;
    // A failed seek gives an empty list, which the caller has to tell apart from real samples.
    if (reader->seek(time, 0) != VxResultSuccess)
        return values;
    for (;;) {
        IVxAudioSamples* out = nullptr;
        // Any result other than success ends the loop, so the end of the stream and a read error
        // look alike here. A web read that failed midway shows as a shorter list than the file's.
        if (reader->readAudioSamples(&out, 0) != VxResultSuccess)
            break;
        CVxComPtr<IVxAudioSamples> samples(out);
        // Putting the start time first makes two lists differ when the samples agree but the first
        // buffers begin at different times.
        if (values.empty())
            values.push_back(double(samples->GetStreamTime()));
        for (int i = 0; i < samples->GetActualSampleCount(); ++i)
            values.push_back(sampleValueOf(samples.get(), 0, i));
    }
    return values;
}

TEST_F(CVxRegionWebReaderFFMpegIOTest, WebAudioGivesTheSamplesOfTheSameFile)
{
    ASSERT_TRUE(
        VxWriteTestAudioFile(folder.bytesOf("tone.wav"), audioSpecOf(ETestAudioCodec::PcmS16, "wav", 48000, 2, 16000)));
    const std::string bytes = folder.contentsOf("tone.wav");
    ASSERT_GT(bytes.size(), std::size_t(2 * CVxRegionWebReader::kSliceSize));
    CTestWebServer server;
    server.serve("/tone.wav", bytes);
    IVxAudioFileReaderFactory* madeFactory = nullptr;
    ASSERT_EQ(CreateFFmpegAudioReaderFactory(manager.get(), &madeFactory), VxResultSuccess);
    CVxComPtr<IVxAudioFileReaderFactory> audioFactory(madeFactory);

    std::vector<double> fromWeb;
    std::vector<double> fromFile;
    // Both readers are created, used and released on the worker thread. If either cannot be
    // opened, both lists stay empty.
    runOffGuiThread([&] {
        IVxAudioFileReader* web = nullptr;
        IVxAudioFileReader* file = nullptr;
        audioFactory->createReader(CVxString::fromStdString(server.url("/tone.wav")), nullptr, -1, &web);
        audioFactory->createReader(folder.pathOf("tone.wav"), nullptr, -1, &file);
        CVxComPtr<IVxAudioFileReader> webReader(web);
        CVxComPtr<IVxAudioFileReader> fileReader(file);
        if (!webReader || !fileReader)
            return;
        fromWeb = samplesFrom(webReader.get(), 2500000);
        fromFile = samplesFrom(fileReader.get(), 2500000);
    });
    // Two empty lists would compare equal, so the reference has to hold something first.
    ASSERT_FALSE(fromFile.empty());
    EXPECT_EQ(fromWeb, fromFile);
}

TEST_F(CVxRegionWebReaderFFMpegIOTest, AServerWithAnUntrustedCertificateIsRefused)
{
    CTestWebServer server(CTestWebServer::ETls::Untrusted);
    server.serve("/web.mp4", media());
    const CVxString url = CVxString::fromStdString(server.url("/web.mp4"));
    // The refusal already happens while opening, so no reader comes back and the server records no
    // media range.
    EXPECT_FALSE(openOffGuiThread(webFactory.get(), url));
    EXPECT_FALSE(openOffGuiThread(localFactory.get(), url)) << "FFmpeg's own https verifies too";
    EXPECT_EQ(rangeRequestsOf(server, "/web.mp4"), 0);
}

TEST_F(CVxRegionWebReaderFFMpegIOTest, TheEnginesStopInterruptsAReadThatWaitsForARange)
{
    CTestWebServer server;
    CTestGate gate;
    const std::string& bytes = media();
    server.route("/web.mp4", [&](const STestHttpRequest& request) {
        // The size probe passes even when the gate is closed; other ranges wait for it. The gate
        // stays open until gate.close() below, so opening the reader and reading the last frame go
        // through. If the wait gives up, the handler answers 503 instead of hanging.
        if (request.range != "bytes=0-" && !gate.waitOpen()) {
            STestHttpResponse unavailable;
            unavailable.status = 503;
            return unavailable;
        }
        return VxServeTestResource(bytes, request);
    });
    const CVxString url = CVxString::fromStdString(server.url("/web.mp4"));
    CVxComPtr<IVxVideoFileReader> reader = openOffGuiThread(webFactory.get(), url);
    ASSERT_TRUE(reader);
    const std::int64_t last = VxTestFrameTime(sourceVideo(), sourceVideo().frameCount - 1);
    ASSERT_EQ(readAt(reader.get(), last).result, VxResultSuccess);

    // A frame in a range that no read has fetched yet: the read waits until the engine stops.
    CVxRefPtr<CVxRegionWebReader> ranges = manager->getRegionWebReader(url, 0);
    int missing = -1;
    // getSliceData only looks and sends no request, so the search does not fetch the slice it is
    // looking for.
    for (int index = 1; index < ranges->sliceCount() && missing < 0; ++index) {
        bool failed = false;
        if (ranges->getSliceData(index, &failed).isEmpty())
            missing = index;
    }
    ASSERT_GT(missing, 0);
    // Intra frames of one size: a frame's bytes lie near its share of the file.
    const double frameBytes = double(bytes.size()) / sourceVideo().frameCount;
    // Aims at the middle of the missing slice. If the file had 10000000 bytes, a frame would take
    // about 100000, and slice 2 would give 2.5 * 1048576 / 100000 = 26.2, so frame 26.
    const int frame = int((double(missing) + 0.5) * double(CVxRegionWebReader::kSliceSize) / frameBytes);
    const std::int64_t time = VxTestFrameTime(sourceVideo(), frame);
    // The gate closes before the read starts, as the range could otherwise arrive before the
    // interruption.
    gate.close();
    const int rangesBefore = rangeRequestsOf(server, "/web.mp4");
    SFrameRead interrupted;
    std::thread waiting([&] { interrupted = readAtHere(reader.get(), time); });
    // The outcome is stored and checked only after the join. Leaving the test here with an ASSERT
    // would destroy a joinable std::thread, which ends the program.
    const bool asked = pumpUntil([&] { return rangeRequestsOf(server, "/web.mp4") > rangesBefore; });
    // The stop is signalled both through the object given to the factory and through the manager.
    // It has to come before the join, since the closed gate holds back the range the read waits
    // for.
    interrupt->setInterruption(true);
    manager->setInterruptMode(true);
    waiting.join();
    EXPECT_TRUE(asked);
    EXPECT_EQ(interrupted.result, VxResultInterrupted);

    // Once the engine runs again, the range arrives and the read succeeds.
    interrupt->setInterruption(false);
    manager->setInterruptMode(false);
    gate.open();
    // A slice that has failed is not asked for again, so success here also shows that the
    // interruption did not mark the slice as failed.
    const SFrameRead resumed = readAt(reader.get(), time);
    EXPECT_EQ(resumed.result, VxResultSuccess);
    EXPECT_EQ(resumed.number, frame);
}

} // namespace
