// The window's public export: a server render asked for by the export dialog, and a draft upload
// after the question whether the cloud copy is overwritten. No server answers here, so every
// upload fails; what the window hands the public export dialog, and how it recovers, is what counts.
#include "BridgeTesting.h"
#include "CTNEngineManager.h"
#include "CTNExportDialog.h"
#include "CTNExportTemplateWaitingDlg.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNLoginDialog.h"
#include "CTNMainEditWindow.h"
#include "CTNMsgDialog.h"
#include "CTNPlayerPanel.h"
#include "CTNProjectTaskManager.h"
#include "CTNProjectUploadTask.h"
#include "CTNReminderWidget.h"
#include "CTNTemplateExportDialog.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTrackListWidget.h"
#include "CTNVideoTrack.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "../start/TNStartTestDrafts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kCloudUuid = QStringLiteral("6f1c2a52-8d1e-4c1b-9f0e-2b7c1d9e4a10");
const QString kCloudId = QStringLiteral("4242");

class CTNMainEditWindowPublicExportTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        clearStartWindowState();
        m_window = new CTNMainEditWindow(nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window && m_window->isVisible(); }, 5000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
        ASSERT_TRUE(writeQuarterClip(m_clip, 25));
        CTNVideoTrack* track = CTNEngineManager::instance()->getMainTimeline()->appendVideoTrack();
        ASSERT_TRUE(track && track->appendClip(m_clip));
        CTNTimeline* main = CTNEngineManager::instance()->getMainTimeline().data();
        m_window->playerPanel()->setCurrentTimeline(main, 0);
        m_window->timelineWidget()->trackListWidget()->loadTimeline(main);
        CTNEngineManager::instance()->setCloudProjectIds(kCloudUuid, kCloudId);
        // Packages are made of standard ratios only.
        m_window->playerPanel()->selectRatio(1);
        ASSERT_EQ(m_window->playerPanel()->currentRatioType(), 1);
    }
    void TearDown() override
    {
        CTNHttpGetEffectManager::getInstance()->logOut();
        delete m_window.data();
        QTest::qWait(0);
        CTNProjectTaskManager::destroyInstance();
        QFile::remove(m_clip);
        clearStartWindowState();
        TNProgramLookTest::TearDown();
    }

    // The public export dialog the window made last.
    CTNTemplateExportDialog* lastPackager() const
    {
        return m_window->findChildren<CTNTemplateExportDialog*>().value(
            m_window->findChildren<CTNTemplateExportDialog*>().size() - 1);
    }
    QString toastText() const
    {
        const QList<CTNReminderWidget*> toasts = m_window->findChildren<CTNReminderWidget*>();
        return toasts.isEmpty() ? QString() : toasts.last()->findChild<QLabel*>()->text();
    }
    void conditionsReturned(std::int64_t uploadTime, bool success, QMap<QString, int64_t> projects)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(m_window.data(), "on_checkUploadConditionReturn", Qt::DirectConnection,
            Q_ARG(int64_t, uploadTime), Q_ARG(bool, success), QGenericArgument("QMap<QString,int64_t>", &projects)));
    }

    QPointer<CTNMainEditWindow> m_window;
    const QString m_clip = QDir::temp().filePath(QStringLiteral("public-export-clip.mp4"));
};

// The export dialog's hidden server button asks for a server render: the window packages the draft
// under the draft's cloud project, with a task of its own and a waiting dialog without cancel. A
// render that fails takes all of that back and closes the export dialog; the window stays usable.
TEST_F(CTNMainEditWindowPublicExportTest, AServerRenderThatFailsClosesTheExportDialogAndLeavesNoTask)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        emit dialog->signalSubmitServer(SExportInfo { QStringLiteral("Holiday"), 1080, QStringLiteral("mov") });
    });
    // Returns once the failed render closed the export dialog.
    m_window->on_exportClicked();

    CTNTemplateExportDialog* packager = lastPackager();
    ASSERT_TRUE(packager);
    EXPECT_EQ(packager->exportMode(), CTNTemplateExportDialog::ServerRender);
    EXPECT_EQ(packager->projectUuid(), kCloudUuid);
    EXPECT_EQ(packager->exportInfo().name, QStringLiteral("Holiday"));
    EXPECT_EQ(packager->exportInfo().resolution, 1080);
    EXPECT_EQ(packager->exportInfo().format, QStringLiteral("mov"));
    EXPECT_GE(packager->uploadTime(), before) << "the render's task is made now";
    EXPECT_FALSE(packager->projectName().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->findChildren<CTNExportTemplateWaitingDlg*>().isEmpty(); }))
        << "the waiting dialog went with the failure";
    EXPECT_FALSE(CTNProjectTaskManager::getInstance()->hasUploadTask());
    EXPECT_FALSE(toastText().isEmpty());
    EXPECT_TRUE(m_window->isEnabled());
    // The toast is a window of its own over the editor.
    EXPECT_FALSE(saveScreenshot(screenWith({ m_window.data(), m_window->findChildren<CTNReminderWidget*>().last() }),
        QStringLiteral("render-failed")).isEmpty());
}

// The server's list of the account's cloud projects decides whether the user is asked; the answer
// decides whether the draft goes at all and under which cloud project. Whatever happens the task
// is gone and the window usable again.
TEST_F(CTNMainEditWindowPublicExportTest, TheOverwriteQuestionDecidesWhetherAndUnderWhichProjectTheDraftGoesUp)
{
    const struct {
        const char* name;
        bool success;
        bool listed;
        const char* button; // the question's button the user clicks; none when no question comes
        bool packaged;
        bool sameProject;
        const char* toast;
    } cases[] = {
        { "no permission", false, true, nullptr, false, false, "This account may not upload drafts." },
        { "not on the server", true, false, nullptr, true, true, nullptr },
        { "cancelled", true, true, "btn_msg_cancel", false, false, nullptr },
        { "overwritten", true, true, "btn_msg_ok", true, true, nullptr },
        { "both kept", true, true, "btn_msg_third", true, false, nullptr },
    };
    std::int64_t uploadTime = 1766195100000;
    for (const auto& row : cases) {
        ++uploadTime;
        ASSERT_TRUE(CTNProjectTaskManager::getInstance()->addUploadTask(uploadTime));
        m_window->setWindowEnabled(false);
        const int packagersBefore = m_window->findChildren<CTNTemplateExportDialog*>().size();
        bool asked = false;
        if (row.button) {
            answerNextModal([&](QWidget* modal) {
                auto* question = qobject_cast<CTNMsgDialog*>(modal);
                ASSERT_TRUE(question);
                asked = true;
                EXPECT_EQ(question->size(), QSize(420, 180));
                EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("label_14px"))->text(),
                    QStringLiteral("Overwrite the cloud draft?"));
                saveScreenshot(question, QStringLiteral("question"));
                clickAsUser(question->findChild<QPushButton*>(QString::fromLatin1(row.button)));
            });
        }
        QMap<QString, int64_t> projects { { QStringLiteral("7"), 1 } };
        if (row.listed)
            projects.insert(kCloudId, 2);
        conditionsReturned(uploadTime, row.success, projects);

        EXPECT_EQ(asked, row.button != nullptr) << row.name;
        const bool packaged = m_window->findChildren<CTNTemplateExportDialog*>().size() > packagersBefore;
        EXPECT_EQ(packaged, row.packaged) << row.name;
        if (packaged) {
            CTNTemplateExportDialog* packager = lastPackager();
            EXPECT_EQ(packager->exportMode(), CTNTemplateExportDialog::DraftUpload) << row.name;
            EXPECT_EQ(packager->uploadTime(), uploadTime) << row.name;
            EXPECT_EQ(packager->exportInfo().resolution, 720) << row.name;
            EXPECT_EQ(packager->projectUuid() == kCloudUuid, row.sameProject) << row.name;
        }
        if (row.toast)
            EXPECT_EQ(toastText(), QString::fromLatin1(row.toast)) << row.name;
        // A packaged draft's upload fails without a server, which takes its task back too.
        EXPECT_TRUE(QTest::qWaitFor([] { return !CTNProjectTaskManager::getInstance()->hasUploadTask(); }, 20000))
            << row.name;
        EXPECT_TRUE(m_window->isEnabled()) << row.name;
    }

    // Once both were kept, a later server render of this window is a new cloud project too.
    EXPECT_TRUE(m_window->exportProjectForPublic(true, SExportInfo(), 0));
    EXPECT_NE(lastPackager()->projectUuid(), kCloudUuid);
    EXPECT_TRUE(QTest::qWaitFor([] { return !CTNProjectTaskManager::getInstance()->hasUploadTask(); }, 20000));
}

// The upload button: logged out, the login comes first and a cancelled one starts nothing;
// logged in, a task is registered and the window waits behind its overlay until the task's check
// (here without a server: nothing to overwrite) leads to the public export, whose failed upload
// takes the task back and frees the window.
TEST_F(CTNMainEditWindowPublicExportTest, TheUploadButtonRegistersATaskThatChecksBeforeThePackage)
{
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    bool loginAsked = false;
    answerNextModal([&](QWidget* modal) {
        loginAsked = qobject_cast<CTNLoginDialog*>(modal) != nullptr;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    m_window->on_btnUploadClicked();
    EXPECT_TRUE(loginAsked);
    EXPECT_FALSE(tasks->hasUploadTask());
    EXPECT_TRUE(m_window->isEnabled());

    CTNHttpGetEffectManager::getInstance()->setLoggedIn(
        QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
    const int packagersBefore = m_window->findChildren<CTNTemplateExportDialog*>().size();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    m_window->on_btnUploadClicked();
    EXPECT_TRUE(tasks->hasUploadTask());
    EXPECT_FALSE(m_window->isEnabled()) << "busy until the task answers";
    saveScreenshot(m_window.data(), QStringLiteral("upload-checking"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tasks->hasUploadTask(); }, 20000));
    EXPECT_TRUE(m_window->isEnabled());
    ASSERT_GT(m_window->findChildren<CTNTemplateExportDialog*>().size(), packagersBefore);
    EXPECT_EQ(lastPackager()->exportMode(), CTNTemplateExportDialog::DraftUpload);
    EXPECT_GE(lastPackager()->uploadTime(), before);
    EXPECT_EQ(lastPackager()->projectUuid(), kCloudUuid) << "nothing on the server to overwrite";
}

// The task's success removes it, starts the next upload's check and frees the window; the end of
// a task already gone only asks for the next.
TEST_F(CTNMainEditWindowPublicExportTest, AnUploadsEndRemovesItsTaskAndStartsTheNext)
{
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    ASSERT_TRUE(tasks->addUploadTask(100));
    CTNProjectUploadTask* next = tasks->addUploadTask(200);
    ASSERT_TRUE(next);
    QSignalSpy nextChecks(next, &CTNProjectUploadTask::checkUploadCondition);
    const auto finished = [&](std::int64_t uploadTime) {
        ASSERT_TRUE(QMetaObject::invokeMethod(
            m_window.data(), "on_uploadFinish", Qt::DirectConnection, Q_ARG(int64_t, uploadTime)));
    };

    m_window->setWindowEnabled(false);
    finished(100);
    EXPECT_EQ(tasks->getUploadTask(100), nullptr);
    EXPECT_EQ(nextChecks.count(), 1);
    EXPECT_TRUE(m_window->isEnabled());

    m_window->setWindowEnabled(false);
    finished(100);
    EXPECT_FALSE(m_window->isEnabled()) << "another upload may still run";
    EXPECT_EQ(nextChecks.count(), 2);
    m_window->setWindowEnabled(true);
}

} // namespace
