// The convertor's reports reach a reverse job only as queued calls on its own thread, and none
// reaches a job that is gone.
#include "BridgeTesting.h"
#include "CTNLocalReverseJob.h"
#include "CVxMediaFileConvertor.h"
#include "VxPumpEventsUntil.h"
#include "VxTestMedia.h"

#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace {

class LocalReverseJobTest : public BridgeTest {
protected:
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
    EXPECT_EQ(heardByGone, 0);
    EXPECT_FALSE(job.start(nullptr, input, output, 0, {}));
}

} // namespace
