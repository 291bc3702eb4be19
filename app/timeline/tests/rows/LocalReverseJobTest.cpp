// The convertor's reports reach a reverse job only as queued calls on its own thread, and none
// reaches a job that is gone.
#include "BridgeTesting.h"
#include "CTNLocalReverseJob.h"
#include "CTNTrackWidget.h"
#include "CVxMediaFileConvertor.h"
#include "SVxAVFileInfo.h"
#include "VxPumpEventsUntil.h"
#include "VxTestMedia.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QThread>

#include <memory>

namespace {

// gtest builds a new fixture for each test, so the folder belongs to one test alone. QTemporaryDir
// deletes the directory and what was written to it when the fixture goes.
class LocalReverseJobTest : public BridgeTest {
protected:
    // A failed write is reported with EXPECT, because ASSERT cannot be used in a function that
    // returns a value. The test then goes on and still gets the path.
    QString source()
    {
        STestVideoSpec media;
        media.width = 160;
        media.height = 90;
        media.frameCount = 25;
        const QString path = folder.filePath(QStringLiteral("source.mp4"));
        EXPECT_TRUE(VxWriteTestVideo(path.toStdString(), media));
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(LocalReverseJobTest, ReportsArriveOnTheJobsThreadAndNotAfterItIsGone)
{
    CVxMediaFileConvertor* convertor = bridge()->getMediaFileConvertor();
    ASSERT_NE(convertor, nullptr);
    const QString input = source();

    // A job deleted at once, while the convertor works, hears nothing.
    int heardByGone = 0;
    {
        CTNLocalReverseJob gone;
        QObject::connect(&gone, &CTNLocalReverseJob::progressed, [&heardByGone] { ++heardByGone; });
        QObject::connect(&gone, &CTNLocalReverseJob::finished, [&heardByGone] { ++heardByGone; });
        ASSERT_TRUE(gone.start(convertor, input, folder.filePath(QStringLiteral("gone.mp4")), 0, {}));
    }

    CTNLocalReverseJob job;
    bool finished = false;
    bool completed = false;
    bool onOwnThread = true;
    // The lambda is connected without a receiver object, so Qt runs it in whichever thread emits
    // the signal. With a receiver, Qt would queue the call to that object's thread and the check
    // could not catch a report emitted elsewhere.
    QObject::connect(&job, &CTNLocalReverseJob::progressed,
        [&onOwnThread] { onOwnThread = onOwnThread && QThread::currentThread() == qApp->thread(); });
    QObject::connect(&job, &CTNLocalReverseJob::finished, [&](bool ok) {
        onOwnThread = onOwnThread && QThread::currentThread() == qApp->thread();
        finished = true;
        completed = ok;
    });
    const QString output = folder.filePath(QStringLiteral("reversed.mp4"));
    ASSERT_TRUE(job.start(convertor, input, output, 0, {}));
    ASSERT_TRUE(VxPumpEventsUntil([&finished] { return finished; }));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(onOwnThread);
    EXPECT_TRUE(QFileInfo::exists(output));
    // Read only after the second conversion has finished. Events were handled all that time, so
    // late reports for the first job had their chance to arrive.
    EXPECT_EQ(heardByGone, 0);
    EXPECT_FALSE(job.start(nullptr, input, output, 0, {}));
}

TEST_F(LocalReverseJobTest, ARowDeletedWhileItsReverseRunsGetsNothing)
{
    const QString input = source();
    auto* row = new CTNTrackWidget(CTNTrackWidget::kMainRow);
    QPointer<CTNTrackWidget> watched(row);
    // The row goes inside the wait, as soon as the reverse dialog runs.
    QTimer::singleShot(0, [row] { delete row; });
    // The zero timer fires only once an event loop runs, so the row is deleted inside this very
    // call. The call must still come back, with an empty path, and not touch the row's members
    // again.
    EXPECT_TRUE(row->reverseLocalClip(input).isEmpty());
    EXPECT_TRUE(watched.isNull());
    // The conversion's late reports reach nothing.
    QTest::qWait(300);
}

TEST_F(LocalReverseJobTest, TheCopyHas720LinesOnTheShorterSideOfTheUprightPicture)
{
    const struct {
        int width;
        int height;
        int rotation;
        int lines;
    } cases[] = {
        { 1920, 1080, 0, 720 },
        { 1080, 1920, 0, 1280 },
        { 1920, 1080, 1, 1280 },
        { 1920, 1080, 2, 720 },
        { 1080, 1080, 0, 720 },
        { 0, 0, 0, 720 },
    };
    // 1920 x 1080 turned by 1 stands upright as 1080 x 1920. Its width becomes 720, so the height
    // is 1920 * 720 / 1080 = 1280. Turned by 2 it stays landscape and the height itself is 720. A
    // size of 0 x 0 has no shape and gives 720 too.
    for (const auto& test : cases) {
        SVxAVFileInfo info {};
        info.videoStreamInfo.width = test.width;
        info.videoStreamInfo.height = test.height;
        info.videoStreamInfo.displayRotation = test.rotation;
        const CVxSettingsMap settings = CTNLocalReverseJob::settingsFor(info);
        EXPECT_EQ(settings.at(CVxString::fromLatin1("convert_custom_video_height")).toInt(), test.lines)
            << test.width << "x" << test.height << " turned " << test.rotation;
        EXPECT_EQ(settings.at(CVxString::fromLatin1("convert_custom_frame_rate")).toInt(), 30);
        EXPECT_TRUE(settings.at(CVxString::fromLatin1("convert_reverse_cache_audio_stream")).toBool());
    }
}

TEST_F(LocalReverseJobTest, TwoCopiesInOneSecondGetNamesOfTheirOwn)
{
    const QString stamp = QStringLiteral("20260101_120000");
    const QString first = CTNLocalReverseJob::freeOutputPath(folder.path(), stamp, QStringLiteral(".mp4"));
    EXPECT_EQ(first, folder.filePath(stamp + QStringLiteral(".mp4")));
    QStringList made { first };
    for (int copy = 0; copy < 3; ++copy) {
        // Opening for writing creates the file, so the next call finds the name just handed out
        // taken and must go one number further. Without it each round would get the same free
        // name.
        QFile file(made.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        made << CTNLocalReverseJob::freeOutputPath(folder.path(), stamp, QStringLiteral(".mp4"));
    }
    EXPECT_EQ(made.mid(1),
        QStringList({ folder.filePath(stamp + QStringLiteral("_1.mp4")), folder.filePath(stamp + QStringLiteral("_2.mp4")),
            folder.filePath(stamp + QStringLiteral("_3.mp4")) }));
}

} // namespace
