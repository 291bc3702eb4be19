#include "CVxDir.h"
#include "CVxFileInfo.h"
#include "CVxSliceFilesWebReader.h"
#include "WebTestFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

class CVxWebReaderManagerTest : public WebTest {
protected:
    // A playlist of count one-second segments at "/s<index>.ts" of the server.
    CVxString playlistOf(const CTestWebServer& server, int count, const std::string& asset = "asset-1",
        const std::string& name = "asset.m3u8")
    {
        SPlaylist playlist;
        playlist.assetUuid = asset;
        for (int i = 0; i < count; ++i)
            playlist.segments.push_back({ "s" + std::to_string(i) + ".ts", 1000000 });
        return writePlaylist(name, server.url(""), playlist);
    }

    static void serveSlices(CTestWebServer& server, int count)
    {
        for (int i = 0; i < count; ++i)
            server.serve("/s" + std::to_string(i) + ".ts", "slice " + std::to_string(i));
    }

    // Asks for the slice and runs the GUI thread until the manager's answer.
    void fetch(CVxSliceFilesWebReader& reader, int index)
    {
        std::int32_t seen = 0;
        ASSERT_TRUE(reader.postSliceRequest(index, false, &seen));
        ASSERT_TRUE(pumpUntilProgressPast(seen)) << "slice " << index;
    }
};

TEST_F(CVxWebReaderManagerTest, EmptiesTheFootageFolderItFinds)
{
    makeManager();
    const CVxString webAssetDir = manager->webAssetDir();
    EXPECT_TRUE(webAssetDir.startsWith(folder.pathOf("cache/"))) << utf8Of(webAssetDir);
    EXPECT_EQ(manager->footageDir(), webAssetDir + "/footage");
    manager.reset();
    const std::string footage = utf8Of(webAssetDir) + "/footage";
    ASSERT_TRUE(CVxDir::mkpath(webAssetDir + "/footage/old-asset"));
    std::ofstream(footage + "/old-asset/slice-0.ts") << "left over";
    std::ofstream(utf8Of(webAssetDir) + "/keep.txt") << "not footage";

    makeManager();
    EXPECT_FALSE(CVxFileInfo(webAssetDir + "/footage").exists());
    EXPECT_TRUE(CVxFileInfo(webAssetDir + "/keep.txt").exists());
}

TEST_F(CVxWebReaderManagerTest, DownloadsASliceIntoTheFootageFolder)
{
    CTestWebServer server;
    serveSlices(server, 3);
    makeManager();
    EXPECT_FALSE(manager->getSliceFilesWebReader(folder.makeFile("none.m3u8", "#EXTM3U\n")));
    EXPECT_FALSE(manager->getSliceFilesWebReader(playlistOf(server, 0, "asset-1", "empty.m3u8")))
        << "a playlist without segments has no slices";

    const CVxString path = playlistOf(server, 3);
    CVxRefPtr<CVxSliceFilesWebReader> reader = manager->getSliceFilesWebReader(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(manager->getSliceFilesWebReader(path).get(), reader.get());
    EXPECT_EQ(manager->getSliceFilesWebReader(playlistOf(server, 3, "asset-1", "again.m3u8")).get(), reader.get())
        << "playlists of one asset share its slices";
    EXPECT_NE(manager->getSliceFilesWebReader(playlistOf(server, 3, "asset-2", "other.m3u8")).get(), reader.get());
    ASSERT_EQ(reader->sliceCount(), 3);
    EXPECT_FALSE(reader->postSliceRequest(3, false));

    SVxWebSliceFile file;
    EXPECT_FALSE(reader->acquireSlice(1, &file));
    fetch(*reader, 1);
    ASSERT_TRUE(reader->hasSliceFile(1));
    EXPECT_FALSE(reader->hasSliceFile(0));
    ASSERT_TRUE(reader->acquireSlice(1, &file));
    EXPECT_EQ(file.localPath, manager->footageDir() + "/asset-1/slice-1.ts");
    EXPECT_EQ(file.start, 1000000);
    EXPECT_EQ(file.duration, 1000000);
    EXPECT_EQ(contentsOfFile(utf8Of(file.localPath)), "slice 1");
    EXPECT_EQ(manager->sliceFilesOnDisk(), 1);
    reader->releaseSlice(1);

    // A stored slice is answered without a request.
    fetch(*reader, 1);
    EXPECT_EQ(server.requestCount("/s1.ts"), 1);
    EXPECT_FALSE(hasRecord("below zero"));
    reader->releaseSlice(1);
    EXPECT_TRUE(hasRecord("Web reader's usage counter was descreased below zero!"));
}

// Names and addresses come from the playlist: a slice that cannot be fetched safely fails at once,
// without a request, and waiting readers learn it at once.
TEST_F(CVxWebReaderManagerTest, RefusesSlicesThatCannotBeFetchedSafely)
{
    CTestWebServer server;
    server.serve("/s.ts", "slice");
    makeManager();
    struct SCase {
        const char* name;
        std::string asset;
        std::string host;
        std::string segment;
    };
    const SCase cases[] = {
        { "an asset that climbs out", "..", server.url(""), "s.ts" },
        { "an asset with a slash", "a/b", server.url(""), "s.ts" },
        { "an extension that climbs out", "asset-3", server.url(""), "s./../../../x" },
        { "an address that is not HTTP", "asset-4", "ftp://127.0.0.1", "s.ts" },
    };
    for (const SCase& c : cases) {
        SPlaylist playlist;
        playlist.assetUuid = c.asset;
        playlist.segments.push_back({ c.segment, 1000000 });
        CVxRefPtr<CVxSliceFilesWebReader> reader
            = manager->getSliceFilesWebReader(writePlaylist(std::string(c.name) + ".m3u8", c.host, playlist));
        if (!reader)
            continue; // the playlist parser refused it already
        fetch(*reader, 0);
        EXPECT_TRUE(reader->isSliceRefused(0)) << c.name;
        EXPECT_FALSE(reader->hasSliceFile(0)) << c.name;
    }
    EXPECT_EQ(server.requestCount("/s.ts"), 0);
    EXPECT_EQ(manager->sliceFilesOnDisk(), 0);
    EXPECT_FALSE(CVxFileInfo(manager->webAssetDir() + "/x").exists());
}

TEST_F(CVxWebReaderManagerTest, AFailedDownloadIsAskedForAgainAfterAPause)
{
    CTestWebServer server;
    // Each connection is answered on a thread of its own.
    std::atomic<int> answers { 0 };
    server.route("/s0.ts", [&answers](const STestHttpRequest&) {
        STestHttpResponse response;
        const int answered = ++answers;
        if (answered == 1)
            response.status = 500;
        else if (answered == 2)
            response.body = ""; // a success without bytes is no slice either
        else
            response.body = "slice 0";
        return response;
    });
    makeManager();
    CVxRefPtr<CVxSliceFilesWebReader> reader = manager->getSliceFilesWebReader(playlistOf(server, 1));
    ASSERT_TRUE(reader);

    CVxElapsedTimer clock;
    clock.start();
    // A reader waits for progress and asks again each time until the slice is in.
    for (int attempt = 0; attempt < 3 && !reader->hasSliceFile(0); ++attempt)
        fetch(*reader, 0);
    ASSERT_TRUE(reader->hasSliceFile(0));
    EXPECT_EQ(server.requestCount("/s0.ts"), 3);
    // Two pauses; Qt's coarse timers may fire up to 5% early.
    EXPECT_GE(clock.elapsed(), 2 * std::int64_t(CVxWebReaderManager::kSliceRetryDelayMs) * 9 / 10);
    EXPECT_TRUE(hasRecord("HTTP request failed for web request: "));
    EXPECT_TRUE(hasRecord("Empty slice data!"));
}

// The delayed wake belongs to the manager that scheduled it: a manager made later is woken by its
// own retries only, and the one that went is not touched at all.
TEST_F(CVxWebReaderManagerTest, AManagerDestroyedDuringTheRetryPauseIsNotWokenLater)
{
    CTestWebServer server;
    server.route("/s0.ts", [](const STestHttpRequest&) {
        STestHttpResponse failure;
        failure.status = 500;
        return failure;
    });
    const auto failOnce = [&] {
        CVxRefPtr<CVxSliceFilesWebReader> reader = manager->getSliceFilesWebReader(playlistOf(server, 1));
        ASSERT_TRUE(reader);
        clearRecords();
        reader->postSliceRequest(0, false);
        ASSERT_TRUE(pumpUntil([&] { return hasRecord("HTTP request failed for web request: "); }));
    };
    makeManager();
    failOnce();
    manager.reset();

    makeManager();
    const std::int32_t seen = manager->progress();
    failOnce();
    // The first manager's pause, which began earlier, is over once the second one's is.
    ASSERT_TRUE(pumpUntilProgressPast(seen));
    EXPECT_EQ(manager->progress(), seen + 1);
}

TEST_F(CVxWebReaderManagerTest, DemandsAndPrefetchesShareARequestAndUnwantedOnesAreDropped)
{
    CTestWebServer server;
    for (int i = 0; i < 6; ++i)
        server.stall("/s" + std::to_string(i) + ".ts");
    makeManager();
    CVxRefPtr<CVxSliceFilesWebReader> reader = manager->getSliceFilesWebReader(playlistOf(server, 6));
    ASSERT_TRUE(reader);

    // A demand and a prefetch of one slice are one request.
    reader->postSliceRequest(0, false);
    reader->postSliceRequest(0, true);
    for (int i = 1; i < 4; ++i)
        reader->postSliceRequest(i, false);
    ASSERT_TRUE(pumpUntil([&] { return manager->pendingRequestCount() == 4; }));
    // Each request comes on a connection of its own, in no particular order.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount("/s3.ts") == 1 && server.requestCount("/s0.ts") > 0; }));
    EXPECT_EQ(server.requestCount("/s0.ts"), 1);

    // Withdrawn demands drop their requests, oldest first; slice 0 is still prefetched.
    reader->postCancelRequest(0);
    reader->postCancelRequest(1);
    reader->postCancelRequest(2);
    ASSERT_TRUE(pumpUntil([&] { return manager->pendingRequestCount() == 2; }));

    // Without prefetches, slice 0 is unwanted too; the two newest requests are always kept.
    manager->cancelAllPrefetches();
    reader->postCancelRequest(3);
    reader->postSliceRequest(4, false);
    reader->postSliceRequest(5, true);
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount("/s5.ts") == 1; }));
    EXPECT_EQ(manager->pendingRequestCount(), 2);

    EXPECT_FALSE(hasRecord("goes below zero!"));
    reader->postCancelRequest(5);
    ASSERT_TRUE(pumpUntil([&] { return hasRecord("goes below zero!"); }));
    server.releaseStalled();
}

TEST_F(CVxWebReaderManagerTest, TheCacheDropsTheLeastRecentlyUsedIdleSlices)
{
    constexpr int kCount = CVxWebReaderManager::kMaxSliceFilesOnDisk + 1;
    CTestWebServer server;
    serveSlices(server, kCount);
    makeManager();
    CVxRefPtr<CVxSliceFilesWebReader> reader = manager->getSliceFilesWebReader(playlistOf(server, kCount));
    ASSERT_TRUE(reader);
    for (int i = 0; i < kCount - 1; ++i)
        reader->postSliceRequest(i, false);
    ASSERT_TRUE(pumpUntil([&] { return manager->sliceFilesOnDisk() == kCount - 1; }));

    // Slices 0-4 are open; 5-9 were opened and closed; the rest were never opened.
    SVxWebSliceFile file;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(reader->acquireSlice(i, &file));
    for (int i = 5; i < 10; ++i)
        reader->releaseSlice(i);
    fetch(*reader, kCount - 1);

    EXPECT_EQ(manager->sliceFilesOnDisk(), CVxWebReaderManager::kTrimmedSliceFilesOnDisk);
    int filesLeft = 0;
    for (int i = 0; i < kCount; ++i) {
        if (reader->hasSliceFile(i))
            ++filesLeft;
        const CVxString path = manager->footageDir() + "/asset-1/slice-" + CVxString::number(i) + ".ts";
        EXPECT_EQ(CVxFileInfo(path).exists(), reader->hasSliceFile(i)) << "slice " << i;
    }
    EXPECT_EQ(filesLeft, CVxWebReaderManager::kTrimmedSliceFilesOnDisk);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(reader->hasSliceFile(i)) << "slice " << i << " is open";
    for (int i = 5; i < 10; ++i)
        EXPECT_FALSE(reader->hasSliceFile(i)) << "slice " << i << " was used longest ago";
    EXPECT_TRUE(reader->hasSliceFile(kCount - 1)) << "the newest slice stays";
    for (int i = 0; i < 5; ++i)
        reader->releaseSlice(i);
}

// Readers ask from threads of their own: two that ask for one address at the same moment must
// share its reader, or each would fetch and keep the ranges on its own.
TEST_F(CVxWebReaderManagerTest, TwoThreadsAskingForOneAddressAtOnceGetOneRegionReader)
{
    makeManager();
    constexpr int kAddresses = 200;
    const auto addressOf
        = [](int i) { return CVxString::fromStdString("http://127.0.0.1/media-" + std::to_string(i) + ".mp4"); };
    std::vector<CVxRefPtr<CVxRegionWebReader>> first(kAddresses);
    std::vector<CVxRefPtr<CVxRegionWebReader>> second(kAddresses);
    std::promise<void> go;
    const std::shared_future<void> started = go.get_future().share();
    const auto ask = [&](std::vector<CVxRefPtr<CVxRegionWebReader>>* readers) {
        started.wait();
        for (int i = 0; i < kAddresses; ++i)
            (*readers)[std::size_t(i)] = manager->getRegionWebReader(addressOf(i), 1000);
    };
    std::thread one(ask, &first);
    std::thread other(ask, &second);
    go.set_value();
    one.join();
    other.join();
    for (int i = 0; i < kAddresses; ++i) {
        ASSERT_TRUE(first[std::size_t(i)]) << i;
        EXPECT_EQ(first[std::size_t(i)].get(), second[std::size_t(i)].get()) << i;
        EXPECT_EQ(manager->getRegionWebReader(addressOf(i), 5).get(), first[std::size_t(i)].get()) << i;
    }
}

TEST_F(CVxWebReaderManagerTest, WaitsEndWhenTheEngineStopsOrANewerRequestInterrupts)
{
    makeManager();
    struct SCase {
        const char* name;
        bool interruptible;
        bool progresses;
        std::function<void(CVxWebReaderManager&)> end;
        std::function<void(CVxWebReaderManager&)> reset;
    };
    const SCase cases[] = {
        { "the engine's stop", false, false, [](CVxWebReaderManager& m) { m.setInterruptMode(true); },
            [](CVxWebReaderManager& m) { m.setInterruptMode(false); } },
        { "an interruption", true, false, [](CVxWebReaderManager& m) { m.setInterruptWaits(true); },
            [](CVxWebReaderManager& m) { m.setInterruptWaits(false); } },
        { "progress", false, true, [](CVxWebReaderManager& m) { m.notifyProgress(); }, [](CVxWebReaderManager&) {} },
    };
    for (const SCase& c : cases) {
        const std::int32_t seen = manager->progress();
        bool result = false;
        std::thread waiter([&] { result = manager->waitForProgress(seen, c.interruptible); });
        c.end(*manager);
        waiter.join();
        EXPECT_EQ(result, c.progresses) << c.name;
        // Once set, a wait ends at once.
        if (!result) {
            EXPECT_FALSE(manager->waitForProgress(manager->progress(), c.interruptible)) << c.name;
        }
        c.reset(*manager);
    }
    EXPECT_TRUE(manager->waitForProgress(manager->progress() - 1)) << "progress already past";
}

} // namespace
