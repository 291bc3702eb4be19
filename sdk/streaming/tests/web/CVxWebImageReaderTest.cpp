/*
 * Reads a still through the web image reader and compares its pixels with those of the common
 * reader on the same file. The fixture makes both factories, and imagePlaylist serves the still
 * and writes a playlist whose single slice is the image. Reads that may wait for the download run
 * off the GUI thread, which has to keep handling the manager's events. The failing cases swap the
 * slice's address for one that is refused, holds no image or never answers in time.
 */
#include "CVxLightUnknown.h"
#include "CVxSliceFilesWebReader.h"
#include "SVxImagePosition.h"
#include "VxCreateCommonImageReaderFactory.h"
#include "VxCreateWebReaderFactories.h"
#include "WebTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

class CVxWebImageReaderTest : public WebTest {
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        makeManager();
        IVxImageFileReaderFactory* made = nullptr;
        VxCreateWebImageReaderFactory(manager.get(), 0, &made);
        ASSERT_TRUE(made);
        webFactory.reset(made);
        ASSERT_EQ(VxCreateCommonImageReaderFactory(0, &made), VxResultSuccess);
        localFactory.reset(made);
        ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 96, 64));
    }
    void TearDown() override
    {
        webFactory.reset();
        localFactory.reset();
        WebTest::TearDown();
    }

    // An image playlist of the still at "/still.png".
    CVxString imagePlaylist(CTestWebServer& server, const std::string& asset, const std::string& url = "still.png")
    {
        // The still is served whatever url says; url goes only into the playlist, so a test can
        // point the slice elsewhere.
        server.serve("/still.png", folder.contentsOf("still.png"));
        return writePlaylist(asset + ".m3u8", server.url(""), VxTestImagePlaylist(asset, url, 96, 64));
    }
    static CVxComPtr<IVxImageFileReader> open(IVxImageFileReaderFactory* factory, const CVxString& path)
    {
        IVxImageFileReader* reader = nullptr;
        EXPECT_EQ(factory->createReader(path, 0, &reader), VxResultSuccess);
        return CVxComPtr<IVxImageFileReader>(reader);
    }
    // The frame's rows, as bytes, or empty when the read fails.
    static std::string pixelsOf(IVxImageFileReader* reader, VxResult* result = nullptr)
    {
        IVxVideoFrame* out = nullptr;
        const VxResult read = reader->readImage({ 0, 0 }, 0, &out);
        if (result)
            *result = read;
        // Takes over whatever the read handed out, so the frame is released on each way out of the
        // function.
        CVxComPtr<IVxVideoFrame> frame(out);
        SVxImagePosition position {};
        SVxImagePlanes planes;
        if (!frame || frame->GetImagePosition(&position) != VxResultSuccess
            || frame->GetHostPlanes(&planes) != VxResultSuccess)
            return std::string();
        // Qt's frames hold four bytes a pixel.
        const int rowBytes = std::min(planes.lineSize[0], int(position.width) * 4);
        // The size goes in front, so that two images with the same bytes but another shape differ.
        // For the still the text begins with "96x64:".
        std::string pixels = std::to_string(position.width) + "x" + std::to_string(position.height) + ":";
        // Rows are copied one by one because lineSize may be larger than the row: 96 pixels take
        // 96 * 4 = 384 bytes, and padding after them must not enter the comparison.
        for (unsigned row = 0; row < position.height; ++row)
            pixels.append(reinterpret_cast<const char*>(planes.data[0] + row * planes.lineSize[0]), rowBytes);
        return pixels;
    }

    CVxComPtr<IVxImageFileReaderFactory> webFactory;
    CVxComPtr<IVxImageFileReaderFactory> localFactory;
};

TEST_F(CVxWebImageReaderTest, ReadsTheImageAsTheFileReads)
{
    CTestWebServer server;
    const CVxString playlist = imagePlaylist(server, "image-1");
    CVxComPtr<IVxImageFileReader> web = open(webFactory.get(), playlist);
    ASSERT_TRUE(web);
    CVxString path;
    ASSERT_EQ(web->getFilePath(&path), VxResultSuccess);
    // The reader names the playlist it was opened with, not the slice file it reads from.
    EXPECT_EQ(path, playlist);
    // The temporary reader lives until the end of this statement, long enough for pixelsOf to use
    // the raw pointer.
    const std::string expected = pixelsOf(open(localFactory.get(), folder.pathOf("still.png")).get());
    // Failed reads give an empty string too, so an empty expectation would let them pass as equal.
    ASSERT_FALSE(expected.empty());

    // Two threads read at once; the slice is fetched once and stays in use while the reader lives.
    std::string first;
    std::string second;
    runOffGuiThread([&] {
        std::thread other([&] { second = pixelsOf(web.get()); });
        first = pixelsOf(web.get());
        other.join();
    });
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    // This read can run on the GUI thread, because the slice is already there and nothing has to
    // be waited for.
    EXPECT_EQ(pixelsOf(web.get()), expected);
    EXPECT_EQ(server.requestCount("/still.png"), 1);

    CVxRefPtr<CVxSliceFilesWebReader> slices = manager->getSliceFilesWebReader(playlist);
    ASSERT_TRUE(slices);
    // Destroying the reader must return its usage. The extra release then takes the counter below
    // zero and leaves the record; had the reader kept a usage, the release would pass without one.
    web.reset();
    slices->releaseSlice(0);
    EXPECT_TRUE(hasRecord("usage counter was descreased below zero!")) << "the reader gave its one usage back";
}

TEST_F(CVxWebImageReaderTest, OnlyImagePlaylistsMakeReaders)
{
    CTestWebServer server;
    SPlaylist video;
    video.segments.push_back({ "a.ts", 1000000 });
    const CVxString videoPlaylist = writePlaylist("video.m3u8", server.url(""), video);
    // Shared by the three refused calls, so the last check shows that none of them handed out a
    // reader.
    IVxImageFileReader* reader = nullptr;
    EXPECT_EQ(webFactory->createReader(videoPlaylist, 0, &reader), VxResultFailure);
    EXPECT_EQ(webFactory->createReader(folder.pathOf("still.png"), 0, &reader), VxResultFailure);
    EXPECT_EQ(webFactory->createReader(CVxString(), 0, &reader), VxResultInvalidArgument);
    EXPECT_EQ(reader, nullptr);
}

TEST_F(CVxWebImageReaderTest, ReadsThatCannotGetTheImageFail)
{
    CTestWebServer server;
    // The slice's extension holds path parts, so the manager refuses it, and the read fails at
    // once instead of waiting.
    CVxComPtr<IVxImageFileReader> refused = open(webFactory.get(), imagePlaylist(server, "image-2", "still./../x"));
    VxResult result = VxResultSuccess;
    runOffGuiThread([&] { pixelsOf(refused.get(), &result); });
    EXPECT_EQ(result, VxResultFailure) << "a refused slice";

    // This download succeeds and has bytes, so the failure can only come from decoding them.
    server.route("/broken.png", [](const STestHttpRequest&) {
        STestHttpResponse response;
        response.body = "not an image";
        return response;
    });
    CVxComPtr<IVxImageFileReader> broken = open(webFactory.get(), imagePlaylist(server, "image-3", "broken.png"));
    runOffGuiThread([&] { pixelsOf(broken.get(), &result); });
    EXPECT_EQ(result, VxResultFailure) << "not an image";

    server.stall("/slow.png");
    CVxComPtr<IVxImageFileReader> slow = open(webFactory.get(), imagePlaylist(server, "image-4", "slow.png"));
    std::thread reading([&] { pixelsOf(slow.get(), &result); });
    EXPECT_TRUE(pumpUntil([&] { return server.requestCount("/slow.png") == 1; }));
    // Set only after the request has reached the server, and kept until the join, so the read
    // cannot miss it.
    manager->setInterruptWaits(true);
    reading.join();
    manager->setInterruptWaits(false);
    // An abandoned wait differs from a failure: the image may still come, so the caller can ask
    // again.
    EXPECT_EQ(result, VxResultNoDataYet) << "an interrupted wait";
    server.releaseStalled();
}

} // namespace
