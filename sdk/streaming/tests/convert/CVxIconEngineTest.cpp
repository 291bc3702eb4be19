#include "IconEngineTesting.h"

#include "CEnvironmentGuard.h"
#include "CVxMessageLogger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

STestVideoSpec clipOf(int width, int height, int frameCount = 25, int gopSize = 12)
{
    STestVideoSpec recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.frameCount = frameCount;
    recipe.gopSize = gopSize;
    return recipe;
}

void truncateFile(const std::string& path, std::size_t size)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    bytes.resize(std::min(size, bytes.size()));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

// Times are those of the file: the frame showing the time, the key frame at or before it when
// asked, the last frame for times past the end.
TEST_F(IconEngineTest, ARequestGetsTheFrameAtItsTime)
{
    makeIcons(240);
    const CVxString path = video("frames.mp4", clipOf(320, 240));
    const CVxRefPtr<CRecordingIconGetter> exact = CRecordingIconGetter::make();
    const CVxRefPtr<CRecordingIconGetter> keyFrames = CRecordingIconGetter::make();
    const struct {
        CRecordingIconGetter* receiver;
        std::int64_t time;
        int flags;
        int frame;
    } cases[] = {
        { exact.get(), 0, 0, 0 },
        // Frame 17 shows from 680000 µs on. The key frame first: the reader hands out its current
        // frame when that lies within the tolerance, key frame or not.
        { keyFrames.get(), 685000, CVxIconCache::kKeyFrameFlag, 12 },
        { exact.get(), 685000, 0, 17 },
        { exact.get(), 5 * kSecond, 0, 24 },
    };
    std::map<std::int64_t, int> expected;
    for (const auto& c : cases) {
        const std::int64_t id = icons->requestIcon(c.receiver, path, c.time, c.flags);
        ASSERT_GT(id, 0);
        expected[id] = c.frame;
    }
    ASSERT_TRUE(waitForCalls(*exact, 3));
    ASSERT_TRUE(waitForCalls(*keyFrames, 1));
    std::vector<CRecordingIconGetter::SCall> calls = exact->calls();
    calls.push_back(keyFrames->calls().front());
    for (const auto& call : calls) {
        ASSERT_TRUE(call.ready) << call.requestId;
        EXPECT_EQ(call.image.size(), QSize(320, 240));
        EXPECT_EQ(frameNumberOfThumbnail(call.image), expected[call.requestId]) << call.requestId;
    }
    EXPECT_EQ(calls[1].time, 685000);
    EXPECT_TRUE(exact->allOnGuiThread());

    // Exact and key-frame thumbnails of one time are cached apart.
    CVxRefPtr<SVxIcon> cached;
    ASSERT_TRUE(icons->getIconFromCache(path, 700000, &cached, CVxIconCache::kKeyFrameFlag));
    EXPECT_EQ(frameNumberOfThumbnail(cached->image), 12);
    EXPECT_EQ(cached->time, 700000);
    ASSERT_TRUE(icons->getIconFromCache(path, 700000, &cached, 0));
    EXPECT_EQ(frameNumberOfThumbnail(cached->image), 17);
}

TEST_F(IconEngineTest, ThumbnailsKeepTheIconSizeAsTheirShorterSide)
{
    makeIcons(160);
    STestVideoSpec turned = clipOf(320, 240, 3, 1);
    turned.rotation = 90;
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("photo.png"), 400, 300));
    const struct {
        CVxString path;
        QSize size;
    } cases[] = {
        { video("wide.mp4", clipOf(1920, 1080, 3, 1)), { 284, 160 } },
        { video("tall.mp4", clipOf(1080, 1920, 3, 1)), { 160, 284 } },
        // Turned upright: the unturned thumbnail is 214 x 160.
        { video("turned.mp4", turned), { 160, 214 } },
        { folder.pathOf("photo.png"), { 213, 160 } },
    };
    const CVxRefPtr<CRecordingIconGetter> receiver = CRecordingIconGetter::make();
    for (const auto& c : cases)
        ASSERT_GT(icons->requestIcon(receiver.get(), c.path, 0, 0), 0);
    ASSERT_TRUE(waitForCalls(*receiver, std::size(cases)));
    const std::vector<CRecordingIconGetter::SCall> calls = receiver->calls();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(calls[i].ready) << cases[i].path.toStdString();
        EXPECT_EQ(calls[i].image.size(), cases[i].size) << cases[i].path.toStdString();
    }
}

TEST_F(IconEngineTest, ACachedThumbnailIsDeliveredInsideTheRequestUnderItsNewId)
{
    makeIcons(160);
    const CVxString path = video("clip.mp4", clipOf(320, 240));
    const CVxRefPtr<CRecordingIconGetter> receiver = CRecordingIconGetter::make();
    const std::int64_t first = icons->requestIcon(receiver.get(), path, 400000, 0);
    ASSERT_TRUE(waitForCalls(*receiver, 1));

    const std::int64_t second = icons->requestIcon(receiver.get(), path, 420000, 0);
    ASSERT_EQ(receiver->callCount(), 2u) << "answered before requestIcon returned";
    EXPECT_EQ(second, first + 1);
    const CRecordingIconGetter::SCall call = receiver->calls().back();
    EXPECT_EQ(call.requestId, second);
    EXPECT_EQ(call.time, 420000);
    EXPECT_EQ(call.image, receiver->calls().front().image);
}

// The rows and tiles of a reopened timeline ask for the same thumbnails, each through a receiver of
// its own, before the first is delivered: it is decoded once and every receiver gets that picture.
TEST_F(IconEngineTest, TheSameThumbnailForSeveralReceiversIsMadeOnce)
{
    makeIcons(160);
    const CVxString path = video("clip.mp4", clipOf(320, 240, 50));
    std::vector<CVxRefPtr<CRecordingIconGetter>> receivers;
    for (int i = 0; i < 3; ++i) {
        receivers.push_back(CRecordingIconGetter::make());
        for (const std::int64_t time : { 400000, 1200000 })
            icons->requestIcon(receivers.back().get(), path, time, 0);
    }
    for (const auto& receiver : receivers)
        ASSERT_TRUE(waitForCalls(*receiver, 2));
    for (std::size_t call = 0; call < 2; ++call)
        for (const auto& receiver : receivers) {
            const CRecordingIconGetter::SCall got = receiver->calls()[call];
            ASSERT_TRUE(got.ready);
            EXPECT_EQ(got.time, call == 0 ? 400000 : 1200000);
            EXPECT_EQ(got.image.cacheKey(), receivers.front()->calls()[call].image.cacheKey())
                << "decoded again for another receiver";
        }
}

// The editor closed and a draft reopened make the context, and so the engine, again: the strips
// and tiles it asks for are there at once.
TEST_F(IconEngineTest, ThumbnailsOutliveTheEngineThatMadeThem)
{
    makeIcons(160);
    const CVxString path = video("clip.mp4", clipOf(320, 240));
    const CVxRefPtr<CRecordingIconGetter> before = CRecordingIconGetter::make();
    icons->requestIcon(before.get(), path, 400000, 0);
    ASSERT_TRUE(waitForCalls(*before, 1));

    makeIcons(160);
    const CVxRefPtr<CRecordingIconGetter> after = CRecordingIconGetter::make();
    icons->requestIcon(after.get(), path, 400000, 0);
    ASSERT_EQ(after->callCount(), 1u) << "answered before requestIcon returned";
    EXPECT_EQ(after->calls().front().image.cacheKey(), before->calls().front().image.cacheKey());

    // An engine of another size makes its own.
    makeIcons(240);
    const CVxRefPtr<CRecordingIconGetter> larger = CRecordingIconGetter::make();
    icons->requestIcon(larger.get(), path, 400000, 0);
    EXPECT_EQ(larger->callCount(), 0u);
    ASSERT_TRUE(waitForCalls(*larger, 1));
    EXPECT_EQ(larger->calls().front().image.height(), 240);
}

TEST_F(IconEngineTest, RefusedRequestsCostNothing)
{
    makeIcons(160);
    const CVxRefPtr<CRecordingIconGetter> receiver = CRecordingIconGetter::make();
    const CVxString path = folder.pathOf("any.mp4");
    EXPECT_EQ(icons->requestIcon(nullptr, path, 0, 0), 0);
    EXPECT_EQ(icons->requestIcon(receiver.get(), CVxString(), 0, 0), 0);
    EXPECT_EQ(icons->requestIcon(receiver.get(), path, -1, 0), 0);
    CVxRefPtr<SVxIcon> cached(new SVxIcon(QImage(), 0));
    EXPECT_FALSE(icons->getIconFromCache(path, 0, &cached, 0));
    EXPECT_FALSE(cached);
    EXPECT_FALSE(icons->getIconFromCache(path, -1, &cached, 0));
    EXPECT_FALSE(icons->getIconFromCache(path, 0, nullptr, 0));
    // No id was used up.
    EXPECT_EQ(icons->requestIcon(receiver.get(), path, 0, 0), 1);
}

// Damaged and unreadable files end in a failure notice, never in silence or a hang; nothing of
// them is cached, and the file is tried again later.
TEST_F(IconEngineTest, UnreadableMediaIsAnsweredWithAFailure)
{
    makeIcons(160);
    VxSetLogLevel(0);
    const CVxString truncated = video("truncated.mp4", clipOf(320, 240));
    truncateFile(folder.bytesOf("truncated.mp4"), 3000);
    const CVxString damaged = video("damaged.mp4", clipOf(320, 240));
    {
        std::fstream file(folder.bytesOf("damaged.mp4"), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(0);
        file << std::string(64, '\x5A');
    }
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("cut.png"), 64, 48));
    truncateFile(folder.bytesOf("cut.png"), 40);
    ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("sound.m4a"), 44100, 2, 200));
    const CVxString paths[] = {
        truncated,
        damaged,
        folder.makeFile("noise.mp4", std::string(5000, '\x13')),
        folder.pathOf("missing.mp4"),
        folder.pathOf("cut.png"),
        folder.pathOf("sound.m4a"),
    };
    const CVxRefPtr<CRecordingIconGetter> receiver = CRecordingIconGetter::make();
    std::vector<std::int64_t> ids;
    for (const CVxString& path : paths)
        ids.push_back(icons->requestIcon(receiver.get(), path, 0, 0));
    ASSERT_TRUE(waitForCalls(*receiver, std::size(paths)));
    const std::vector<CRecordingIconGetter::SCall> calls = receiver->calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_FALSE(calls[i].ready) << paths[i].toStdString();
        EXPECT_EQ(calls[i].requestId, ids[i]);
        CVxRefPtr<SVxIcon> cached;
        EXPECT_FALSE(icons->getIconFromCache(paths[i], 0, &cached, 0)) << paths[i].toStdString();
    }

    video("truncated.mp4", clipOf(320, 240));
    icons->requestIcon(receiver.get(), truncated, 0, 0);
    ASSERT_TRUE(waitForCalls(*receiver, calls.size() + 1));
    EXPECT_TRUE(receiver->calls().back().ready);
}

// Cancelling drops what waits; the request being made, if any, is still answered.
TEST_F(IconEngineTest, CancellingDropsTheReceiversWaitingRequests)
{
    makeIcons(160);
    const CVxString path = video("clip.mp4", clipOf(320, 240));
    const CVxRefPtr<CRecordingIconGetter> cancelled = CRecordingIconGetter::make();
    const CVxRefPtr<CRecordingIconGetter> sentinel = CRecordingIconGetter::make();
    const std::int64_t first = icons->requestIcon(cancelled.get(), path, 0, 0);
    for (int i = 1; i < 6; ++i)
        icons->requestIcon(cancelled.get(), path, i * 160000, 0);
    icons->cancelRequests(cancelled.get());
    icons->cancelRequests(nullptr);
    // The worker answers in order: once the sentinel is heard, the cancelled requests are over.
    icons->requestIcon(sentinel.get(), path, 900000, 0);
    ASSERT_TRUE(waitForCalls(*sentinel, 1));
    pump();
    ASSERT_LE(cancelled->callCount(), 1u);
    for (const auto& call : cancelled->calls())
        EXPECT_EQ(call.requestId, first);
}

TEST_F(IconEngineTest, DestroyingTheEngineInterruptsItsDecodeAndCallsNoOne)
{
    makeIcons(160);
    // One key frame: the last frame is decoded from the first.
    const CVxString path = video("long.mp4", clipOf(320, 240, 250, 250));
    const CVxRefPtr<CRecordingIconGetter> receiver = CRecordingIconGetter::make();
    icons->requestIcon(receiver.get(), path, 9900000, 0);
    icons->requestIcon(receiver.get(), path, 5000000, 0);
    icons.reset();
    pump();
    EXPECT_EQ(receiver->callCount(), 0u);
}

TEST_F(IconEngineTest, TheReaderLimitComesFromTheEnvironment)
{
    CEnvironmentGuard environment;
    environment.set("VX_MAX_ICON_READER", "127");
    VxSetLogToFile(true);
    makeIcons(161);
    EXPECT_EQ(icons->readerLimit(), 127);
    EXPECT_EQ(icons->iconSize(), 162);
    EXPECT_TRUE(hasFileRecord("max file reader in icon Engine:127"));
}
