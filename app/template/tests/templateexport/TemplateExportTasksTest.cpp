// The public export's side of the template export dialog: its hand-over to the cloud upload task,
// the task's reports, the project package's arrival and the cancel; and the public cover's time.
#include "CTNTemplateExportDialog.h"

#include "BridgeTesting.h"
#include "CTNProjectTaskManager.h"
#include "CTNProjectUploadTask.h"
#include "CTNSDKCommonInterface.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

const QString kPublicUuid = QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7");
// Key that ties a dialog to its task: setUploadTime() gives it to the dialog, addUploadTask()
// registers the task under it and hasTask() looks it up. A dialog built anew in a test has to be
// given it again.
constexpr std::int64_t kPublicUploadTime = 1766195100123;

// The folders are made first because QFile::open() creates a file but no folder. mkpath() also
// answers true for a folder that is already there, so several files can go into one. The file
// stays empty, and a file of that name loses its content.
bool touchPublicFile(const QString& path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly);
}

class TemplateExportTasksTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        dialog = std::make_unique<CTNTemplateExportDialog>(nullptr, kPublicUuid);
        dialog->setUploadTime(kPublicUploadTime);
    }
    void TearDown() override
    {
        // The dialog goes first, so nothing that removing the task sets off can reach it. The
        // removal runs even when the test body has already taken the task away or never added one.
        dialog.reset();
        CTNProjectTaskManager::getInstance()->removeUploadTask(kPublicUploadTime, false);
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        BridgeTest::TearDown();
    }
    // Asks the manager each time instead of keeping a pointer, since a refusal or a cancel removes
    // the task and would leave that pointer dangling.
    static bool hasTask() { return CTNProjectTaskManager::getInstance()->getUploadTask(kPublicUploadTime) != nullptr; }

    std::unique_ptr<CTNTemplateExportDialog> dialog;
};

// What the hand-over needs is checked before the task hears of it; a refusal reports once and
// removes the task, so that no upload waits for an export that gave up.
TEST_F(TemplateExportTasksTest, ThePublicExportIsHandedToItsUploadTaskOrReportsWhatIsMissing)
{
    struct SCase {
        const char* what;
        int mode;
        bool withTask;
        bool withInfo;
        // Null means that the hand-over must succeed; otherwise this is the untranslated start of
        // the one message expected.
        const char* failure;
    };
    // The second and third rows lack the same info.json: a DraftUpload is refused for it, a
    // ServerRender is not.
    const SCase cases[] = {
        { "an upload with its description", CTNTemplateExportDialog::DraftUpload, true, true, nullptr },
        { "an upload without its description", CTNTemplateExportDialog::DraftUpload, true, false, "json file:" },
        { "a server compile", CTNTemplateExportDialog::ServerRender, true, false, nullptr },
        { "no task of the upload time", CTNTemplateExportDialog::ServerRender, false, false,
            "get upload task obj error!" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        dialog = std::make_unique<CTNTemplateExportDialog>(nullptr, kPublicUuid);
        dialog->setUploadTime(kPublicUploadTime);
        dialog->setExportMode(c.mode);
        dialog->setExportInfo(SExportInfo { QStringLiteral("Holiday"), 1080, QStringLiteral("mp4") });
        CTNProjectUploadTask* task
            = c.withTask ? CTNProjectTaskManager::getInstance()->addUploadTask(kPublicUploadTime) : nullptr;
        ASSERT_EQ(task != nullptr, c.withTask);
        // A spy records only what is emitted after it was made, so it has to exist before the
        // hand-over. Without a task there is nothing to watch and the pointer stays null.
        std::unique_ptr<QSignalSpy> started(task ? new QSignalSpy(task, &CTNProjectUploadTask::start) : nullptr);
        if (c.withInfo)
            ASSERT_TRUE(touchPublicFile(dialog->interflowFolder() + QStringLiteral("/info.json")));
        QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);

        EXPECT_EQ(dialog->updateExportTaskInfo(), c.failure == nullptr);
        if (c.failure) {
            ASSERT_EQ(failed.count(), 1);
            // Only the start is compared, as the message may go on after it. The expected text
            // passes through the same tr(), so the check holds in a translated run too.
            EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(CTNTemplateExportDialog::tr(c.failure)))
                << failed.at(0).at(0).toString().toStdString();
            // A refusal leaves 2 here, as a cancel does further down, while an upload that ended
            // well leaves 1.
            EXPECT_EQ(dialog->taskResult(), 2);
            EXPECT_FALSE(hasTask());
        } else {
            EXPECT_EQ(failed.count(), 0);
            ASSERT_TRUE(started);
            EXPECT_EQ(started->count(), 1);
        }
        // The rows share one upload time and one uuid. The task that the third row leaves would be
        // found by the fourth, which needs none, and the info.json of the first would let the
        // second succeed.
        CTNProjectTaskManager::getInstance()->removeUploadTask(kPublicUploadTime, false);
        QDir(dialog->interflowFolder()).removeRecursively();
    }
}

// The task's end: success tidies the public folder up; the first error is reported, later ones
// only logged; the project package arrives only as a file of the public folder.
TEST_F(TemplateExportTasksTest, TheUploadTaskReportsEndThePublicExport)
{
    dialog->setExportMode(CTNTemplateExportDialog::ServerRender);
    // Puts something into the folder, so that its absence below proves a removal and not a folder
    // that was never made.
    ASSERT_TRUE(touchPublicFile(dialog->interflowFolder() + QStringLiteral("/compile.xml")));
    QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
    // The report is made by hand, in place of a task: an empty message and false stand for a good
    // end, a text and true for a failure.
    dialog->uploadTaskFinished(QString(), false);
    EXPECT_EQ(dialog->taskResult(), 1);
    EXPECT_FALSE(QFileInfo::exists(dialog->interflowFolder()));
    EXPECT_EQ(failed.count(), 0);

    ASSERT_NE(CTNProjectTaskManager::getInstance()->addUploadTask(kPublicUploadTime), nullptr);
    dialog->setExportMode(CTNTemplateExportDialog::DraftUpload);
    // The path lies outside interflowFolder(), so the package does not count as arrived: the
    // answer is false, one "projfile:" message goes out and the task is removed.
    EXPECT_FALSE(dialog->updateExportTaskInfo(QStringLiteral("/ignored.project")));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(CTNTemplateExportDialog::tr("projfile:")));
    EXPECT_FALSE(hasTask());
    dialog->uploadTaskFinished(QStringLiteral("upload failed"), true);
    EXPECT_EQ(failed.count(), 1) << "a second failure of one export is only logged";

    // Without ratio timelines there is no project to pack.
    dialog = std::make_unique<CTNTemplateExportDialog>(nullptr, kPublicUuid);
    // The earlier spy watched the dialog just replaced, so the new one needs its own. This dialog
    // gets no upload time, and no ratio timeline was saved.
    QSignalSpy secondFailed(dialog.get(), &CTNTemplateExportDialog::failedExport);
    dialog->setExportMode(CTNTemplateExportDialog::DraftUpload);
    dialog->projectPackageRequested();
    ASSERT_EQ(secondFailed.count(), 1);
    EXPECT_EQ(secondFailed.at(0).at(0).toString(), CTNTemplateExportDialog::tr("parameter is empty!"));
}

TEST_F(TemplateExportTasksTest, ACancelledPublicExportTakesItsFilesAndTaskAway)
{
    for (const int mode : { CTNTemplateExportDialog::DraftUpload, CTNTemplateExportDialog::ServerRender }) {
        SCOPED_TRACE(mode);
        dialog = std::make_unique<CTNTemplateExportDialog>(nullptr, kPublicUuid);
        dialog->setUploadTime(kPublicUploadTime);
        dialog->setExportMode(mode);
        ASSERT_NE(CTNProjectTaskManager::getInstance()->addUploadTask(kPublicUploadTime), nullptr);
        ASSERT_TRUE(touchPublicFile(dialog->interflowFolder() + QStringLiteral("/info.json")));
        // innerAssetFolder() is static and so not tied to one dialog. That is why it only has to
        // be empty after the cancel, while interflowFolder() has to be gone.
        ASSERT_TRUE(touchPublicFile(CTNTemplateExportDialog::innerAssetFolder() + QStringLiteral("/footage0.mp4")));
        QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
        QSignalSpy reset(dialog.get(), &CTNTemplateExportDialog::resetEditStatus);
        dialog->on_cancelCurrentTask();
        EXPECT_EQ(dialog->taskResult(), 2);
        EXPECT_FALSE(QFileInfo::exists(dialog->interflowFolder()));
        EXPECT_TRUE(QDir(CTNTemplateExportDialog::innerAssetFolder()).isEmpty());
        EXPECT_FALSE(hasTask());
        EXPECT_EQ(failed.count(), 0);
        // The one difference between the modes: a cancelled draft upload tells its opener to
        // recover, a cancelled server compile does not.
        EXPECT_EQ(reset.count(), mode == CTNTemplateExportDialog::DraftUpload ? 1 : 0);
        // The task's own report of its end comes after and is only logged.
        dialog->uploadTaskFinished(QStringLiteral("task stopped"), true);
        EXPECT_EQ(failed.count(), 0);
    }
}

TEST(TemplateExportCoverTest, APublicCoverIsGrabbedAtThreeSecondsOrTheMiddleOfAShorterPreview)
{
    // Microseconds. Exactly 3000000 already counts as shorter and gives 1500000, since a grab at 3
    // s would fall on the preview's very end; 3000001 still gives 3000000. Halving drops the
    // remainder, so 1 gives 0, and a negative duration gives 0 instead of a negative time.
    const std::pair<std::int64_t, std::int64_t> times[] = { { 10000000, 3000000 }, { 3000001, 3000000 },
        { 3000000, 1500000 }, { 2000000, 1000000 }, { 1, 0 }, { 0, 0 }, { -5, 0 } };
    for (const auto& [duration, time] : times)
        EXPECT_EQ(CTNTemplateExportDialog::publicCoverTime(duration), time) << duration;
}

} // namespace
