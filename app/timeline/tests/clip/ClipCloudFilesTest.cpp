// A cloud clip view's thumbnails and waveform channels: downloaded from a loopback server into the
// clip's folder under names made of the clip and the server's record, read on a worker, found on
// disk the next time; names the server could steer outside the folder download nothing.
#include "CTNClipData.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNTimelineWidgetManager.h"
#include "TNCloudFileNames.h"
#include "TNNetworkTestSupport.h"
#include "TNWaveformChannelFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Stands both as the key a record is published under and as the resourceUrl of the views. The two
// have to be the same string, or a view finds no record.
const QString kAddress = QStringLiteral("cloud/clip.mp4");

class ClipCloudFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        trustTestAuthority(server);
        // The media folder is made but no clip.mp4 is written into it. The tests use the clip's
        // path just to name what is stored beside it.
        ASSERT_TRUE(QDir().mkpath(folder.filePath("media")));
        clipPath = folder.filePath("media/clip.mp4");
    }
    void TearDown() override
    {
        // The manager is reached through getInstance() and outlives a test, so the record is
        // overwritten with an empty one. Otherwise the "no record" checks could meet the record of
        // the test before.
        CTNHttpGetEffectManager::getInstance()->setResourceInfo(kAddress, SResourceInfo());
        CTNHttpThreadManager::destroyInstance();
        forgetTestAuthority();
        CTNTimelineWidgetManager::destroyInstance();
    }
    // 120 x 68 is exactly twice the 60 x 34 of a thumbnail, so scaling it down by two needs no
    // cropping.
    static QByteArray redPicture()
    {
        QImage picture(120, 68, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return buffer.data();
    }
    void publish(const SResourceInfo& info) { CTNHttpGetEffectManager::getInstance()->setResourceInfo(kAddress, info); }
    // Two views made here share path and address but no loaded data, so the second can find what
    // the first one stored on disk.
    std::unique_ptr<CTNClipData> cloudClip() const
    {
        auto view = std::make_unique<CTNClipData>();
        view->filePath = clipPath;
        view->resourceUrl = kAddress;
        view->mediaLength = view->trimOut = 3000;
        view->setTimeRange(0, 3000, false);
        return view;
    }

    CTNLoopbackHttpsServer server;
    QTemporaryDir folder;
    QString clipPath;
};

TEST_F(ClipCloudFilesTest, ThumbnailsAndChannelsAreDownloadedBesideTheClipAndFoundThereNextTime)
{
    // The requested name is the record's prefix, the tile's time as seven digits, and the
    // extension: "/t/clip" + "-0000000" + ".png" for time 0.
    server.answer("/t/clip-0000000.png", STNScriptedReply::withBody(redPicture(), "image/png"));
    // The bytes are signed: 0x7f is 127 and 0x81 is -127. Divided by 127 they give the 1.0 and
    // -1.0 expected further down.
    server.answer("/w/left.pcm", STNScriptedReply::withBody(QByteArray(900, '\x7f'), "audio/basic"));
    server.answer("/w/right.pcm", STNScriptedReply::withBody(QByteArray(900, '\x81'), "audio/basic"));
    SResourceInfo info;
    info.thumbnailUrlPrefix = server.url("/t/clip");
    info.thumbnailExtension = QStringLiteral("png");
    info.leftChannelUrl = server.url("/w/left.pcm");
    info.rightChannelUrl = server.url("/w/right.pcm");
    publish(info);

    const auto view = cloudClip();
    // The spy has to listen before getIcons() starts the download, or it could miss the signal.
    QSignalSpy cover(CTNTimelineWidgetManager::getInstance(),
        &CTNTimelineWidgetManager::signal_updateBrowserItemCoverImage);
    view->getIcons(true, 0);
    QTRY_VERIFY_WITH_TIMEOUT(view->thumbnails.contains(0), 20000);
    EXPECT_EQ(view->thumbnails.value(0).image.size(), QSize(60, 34));
    EXPECT_TRUE(view->pendingThumbnails.isEmpty());
    const QString thumbnailFile = folder.filePath("media/clip/0.png");
    EXPECT_TRUE(QFile::exists(thumbnailFile));
    ASSERT_EQ(cover.size(), 1);
    EXPECT_EQ(cover.at(0).at(1).toString(), thumbnailFile);

    // 0 means that the channels come by way of the cloud record. The tests of the streaming
    // engines get a positive number here, and -1 means that nothing could be asked for.
    EXPECT_EQ(view->getWaveform(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(view->leftSamples.size() == 900 && view->rightSamples.size() == 900, 20000);
    EXPECT_FALSE(view->waveformNeedsRequest);
    EXPECT_EQ(view->leftSamples.front(), 1.0f);
    EXPECT_EQ(view->rightSamples.front(), -1.0f);
    // 300 bytes stand for one second, so 900 bytes are 3 s of 44100 samples, 132300 in all. The
    // 900 values form 450 groups of two, and 132300 / 450 gives the 294 samples of a group.
    EXPECT_EQ(view->audioSampleCount, 132300);
    EXPECT_EQ(view->samplesPerGroup, 294);
    EXPECT_TRUE(QFile::exists(folder.filePath("media/clip_left.pcm")));

    // A copy does not hear downloads end, but finds the files on disk: nothing is fetched again.
    const CTNClipData copy(*view);
    const auto again = cloudClip();
    EXPECT_TRUE(again->getThumbnailForPublic(clipPath, kAddress, 0));
    EXPECT_EQ(again->getWaveform(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(again->thumbnails.contains(0) && again->leftSamples.size() == 900, 20000);
    // Two views have asked for the same files by now, so a count of 1 shows that the second was
    // served from the disk.
    EXPECT_EQ(server.requestsTo("/t/clip-0000000.png").size(), 1);
    EXPECT_EQ(server.requestsTo("/w/left.pcm").size(), 1);
}

TEST_F(ClipCloudFilesTest, NamesTheServerCouldSteerAndMissingRecordsDownloadNothing)
{
    const auto view = cloudClip();
    EXPECT_FALSE(view->getThumbnailForPublic(clipPath, kAddress, 0)) << "no record";
    EXPECT_EQ(view->getWaveform(), -1);

    // In turn: a step to the parent folder, a separator, nine letters, a space, nothing at all,
    // and a letter outside ASCII. Every one has to be refused before a request is made.
    for (const char* extension : { "../png", "p/ng", "abcdefghi", "jp g", "", "pñg" }) {
        SResourceInfo info;
        info.thumbnailUrlPrefix = server.url("/t/clip");
        info.thumbnailExtension = QString::fromUtf8(extension);
        info.leftChannelUrl = server.url("/w/left");
        publish(info);
        EXPECT_FALSE(view->getThumbnailForPublic(clipPath, kAddress, 0)) << extension;
        EXPECT_EQ(view->getWaveform(), -1) << "a channel address without a suffix";
    }
    // Requests would arrive through the event loop. Without this wait the list could be empty
    // merely because a request had not reached the server yet.
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath("png")));

    const struct {
        const char* given;
        const char* suffix;
    } suffixes[] = { { "jpg", "jpg" }, { "https://h/a/b.webp?x=1", "webp" }, { "https://h/a/b", "" },
        { "https://h/a/b.tar.gz", "gz" }, { "https://h/a/b.%2e%2e", "" }, { "https://h/a/b.abcdefghi", "" } };
    // A bare extension and a whole address both go in. The query is dropped, the last of several
    // suffixes counts, and percent-encoded dots give an empty suffix just as an overlong one does.
    for (const auto& c : suffixes)
        EXPECT_EQ(safeCloudSuffix(QString::fromUtf8(c.given)), QString::fromUtf8(c.suffix)) << c.given;

    // A folder that a link takes elsewhere is not inside.
    ASSERT_TRUE(QDir().mkpath(folder.filePath("elsewhere")));
    // The link can take the name media/clip only because no thumbnail folder was made there
    // earlier in this test. The file 0.png need not exist for the check to follow the link.
    ASSERT_TRUE(QFile::link(folder.filePath("elsewhere"), folder.filePath("media/clip")));
    EXPECT_FALSE(isInsideFolder(folder.filePath("media/clip/0.png"), folder.filePath("media")));
    EXPECT_TRUE(isInsideFolder(folder.filePath("media/clip_left.pcm"), folder.filePath("media")));
}

TEST(WaveformChannelFileTest, EveryByteIsAValueAndTheCountGoesByWholeSeconds)
{
    // The count is bytes / 300 rounded down, times 44100: 882 bytes are 2 whole seconds, 88200
    // samples, and 299 bytes are none. The values are kept even when the count is 0.
    const struct {
        int bytes;
        std::int64_t samples;
    } cases[] = { { 900, 132300 }, { 882, 88200 }, { 299, 0 }, { 0, 0 } };
    for (const auto& c : cases) {
        const STNWaveformChannel channel = readWaveformChannel(QByteArray(c.bytes, '\x01'));
        EXPECT_EQ(int(channel.values.size()), c.bytes);
        EXPECT_EQ(channel.sampleCount, c.samples) << c.bytes;
    }
    // The length is passed because the last byte is zero and would otherwise end the string. -128
    // is divided by 127 like the rest and not clamped, so it lands a little below -1.
    const STNWaveformChannel extremes = readWaveformChannel(QByteArray("\x80\x7f\x00", 3));
    EXPECT_FLOAT_EQ(extremes.values[0], -128.0f / 127.0f);
    EXPECT_FLOAT_EQ(extremes.values[1], 1.0f);
    EXPECT_FLOAT_EQ(extremes.values[2], 0.0f);
}

} // namespace
