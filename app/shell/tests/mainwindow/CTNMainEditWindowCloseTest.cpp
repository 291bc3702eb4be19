// A draft that cannot be saved as the editor closes: the user is told why, and stays in the editor
// to make room and close again, or closes knowingly and loses the unsaved edits; the last complete
// save stays as it was. The close button, Exit, a new project and a draft never saved alike; and
// the session's end during an export, which ends the export before the editor's close save, so that
// what the export changed in the timeline is never saved.
#include "CFaultySaveFile.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNExportCompileFollower.h"
#include "CTNExportDialog.h"
#include "CTNMainEditWindow.h"
#include "CTNPlayerPanel.h"
#include "CTNProjectDownloadTask.h"
#include "CTNProjectTaskManager.h"
#include "CTNSmallDisk.h"
#include "CTNStartWindow.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTitlePushBtn.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNAppSettings.h"
#include "TNEditWindowTest.h"
#include "TNModalAnswer.h"
#include "TNSavedDrafts.h"
#include "TNScreenshots.h"
#include "TNTitleButtons.h"
#include "TNUserInput.h"
#include "VxBoundedWait.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

namespace {

// The disk of the drafts is full while it lives: every save file finds no room for its bytes.
class CFullDisk {
public:
    CFullDisk() { setSaveFileMaker(&full); }
    ~CFullDisk() { setSaveFileMaker(nullptr); }
    CFullDisk(const CFullDisk&) = delete;
    CFullDisk& operator=(const CFullDisk&) = delete;

private:
    static std::unique_ptr<CVxSaveFile> full(const CVxString& path)
    {
        return std::make_unique<CFaultySaveFile>(path, EFault::FullDiskWrite);
    }
};

// What the question said, and the button it was answered with.
struct SQuestion {
    int asked = 0;
    QString title;
    QString text;
};

class CTNMainEditWindowCloseTest : public TNEditWindowTest {
protected:
    void TearDown() override
    {
        setSaveFileMaker(nullptr);
        TNEditWindowTest::TearDown();
    }

    // A window as the start window makes it, once its first show has put the timeline in its views.
    CTNMainEditWindow* openWindow()
    {
        CTNMainEditWindow* window = showWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_window && m_window->timelineWidget()->currentTimeline(); }, 10000));
        return window;
    }
    // A draft "Trip" of that many clips saved, then opened in a window as the start window opens
    // it; empty id when it could not be.
    STNDraftInfo openSavedDraft(int clipCount)
    {
        const STNDraftInfo draft = saveDraftWithClips(QStringLiteral("Trip"), clipCount);
        if (draft.id.isEmpty() || !openWindow()->openProject(draft.name, draft.id, QString(), QString(), false)
            || !QTest::qWaitFor([&] { return clipsInMainRow() == clipCount; }, 10000))
            return {};
        return draft;
    }
    CTNTrackWidget* mainRow() const { return m_window->timelineWidget()->trackListWidget()->mainTrackWidget(); }
    int clipsInMainRow() const { return mainRow() ? mainRow()->getClipCount() : -1; }
    // The first clip of the main row selected and deleted, as a user does it.
    void deleteFirstClip()
    {
        CTNTrackWidget* row = mainRow();
        ASSERT_TRUE(row && row->getClipCount() > 0);
        const int before = row->getClipCount();
        clickAsUser(row, CTNTrackWidget::clipRect(row->clipDatas().first().data()).center());
        clickAsUser(m_window->timelineWidget()->findChild<QWidget*>(QStringLiteral("btn_del")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return row->getClipCount() == before - 1; }, 5000));
    }
    // Answers the next question of the window with the button, keeping what it said and a
    // screenshot of the window under it (and of the dialog it was asked over, when given).
    void answerWith(const char* button, SQuestion* question, const QString& shot, QWidget* askedOver = nullptr)
    {
        answerNextModal([this, button, question, shot, askedOver](QWidget* modal) {
            ++question->asked;
            if (auto* title = modal->findChild<QLabel*>(QStringLiteral("label_14px")))
                question->title = title->text();
            if (auto* text = modal->findChild<QLabel*>(QStringLiteral("label_12px")))
                question->text = text->text();
            QList<QWidget*> shown { m_window.data(), modal };
            if (askedOver)
                shown.insert(1, askedOver);
            saveScreenshot(screenWith(shown), shot);
            clickAsUser(modal->findChild<QPushButton*>(QLatin1String(button)));
        });
    }
    QPushButton* closeButton() const { return m_window->findChild<QPushButton*>(QStringLiteral("btn_close")); }
    // The title menu's row (or a row of its submenus) that carries the command's name, translated
    // as the window translates it.
    QAction* titleMenuRow(const char* command) const
    {
        QList<QAction*> rows = m_window->findChild<QMenu*>(QStringLiteral("title_menu"))->actions();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i]->data().toString() == QCoreApplication::translate("CTNMainEditWindow", command))
                return rows[i];
            if (rows[i]->menu())
                rows += rows[i]->menu()->actions();
        }
        ADD_FAILURE() << "no row " << command;
        return nullptr;
    }
    QByteArray documentOf(const QString& draftId) const
    {
        QFile file(draftFolder(draftId) + QStringLiteral("/project.xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(CTNMainEditWindowCloseTest, ADraftThatCannotBeSavedKeepsTheUserInTheEditorUntilTheyChoose)
{
    const STNDraftInfo draft = openSavedDraft(2);
    ASSERT_FALSE(draft.id.isEmpty());
    CTNMainEditWindow* window = m_window.data();
    const QByteArray saved = documentOf(draft.id);
    const QByteArray index = indexBytes();
    deleteFirstClip();
    ASSERT_TRUE(window->userActed());
    QSignalSpy home(window, &CTNMainEditWindow::backHomeWindow);
    QSignalSpy closed(window, &CTNMainEditWindow::closeWindow);

    {
        const CFullDisk full;
        SQuestion question;
        answerWith("btn_msg_cancel", &question, QStringLiteral("full-disk-question"));
        clickAsUser(closeButton());
        ASSERT_EQ(question.asked, 1);
        EXPECT_EQ(question.title, QStringLiteral("The draft could not be saved"));
        EXPECT_TRUE(question.text.startsWith(
            QStringLiteral("There is no space left on the disk of %1.").arg(QDir::toNativeSeparators(projectsDir()))))
            << question.text.toStdString();
        EXPECT_TRUE(question.text.contains(QStringLiteral("lose what you changed since its last save")))
            << question.text.toStdString();
        // Cancel stays: the editor as it was, the monitor on the timeline, the auto-save going on.
        ASSERT_TRUE(m_window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(home.count(), 0);
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(clipsInMainRow(), 1);
        EXPECT_TRUE(window->saveStatusLabel()->text().endsWith(QStringLiteral(" auto save failed")))
            << window->saveStatusLabel()->text().toStdString();
        EXPECT_TRUE(window->autoSaveTimer().isActive());
        EXPECT_EQ(window->playerPanel()->timeline(), CTNEngineManager::instance()->getMainTimeline().data());
        // Nothing half-written took the place of the last save.
        EXPECT_EQ(documentOf(draft.id), saved);
        EXPECT_EQ(indexBytes(), index);
        saveScreenshot(window, QStringLiteral("stayed"));
    }

    // Room made: closing again saves, without a question.
    clickAsUser(closeButton());
    EXPECT_EQ(home.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window; }, 10000));
    EXPECT_NE(documentOf(draft.id), saved);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// An upload and a download run while the editor closes over a full disk: the user who goes on past
// the upload's question and then stays in the editor keeps both going; only the close that happens
// ends them.
TEST_F(CTNMainEditWindowCloseTest, StayingAfterAFailedCloseSaveKeepsTheTransfersGoing)
{
    const STNDraftInfo draft = openSavedDraft(2);
    ASSERT_FALSE(draft.id.isEmpty());
    deleteFirstClip();
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    ASSERT_TRUE(tasks->addUploadTask(1));
    const QPointer<CTNProjectDownloadTask> download = tasks->addDownloadTask(7);
    ASSERT_TRUE(download);
    QSignalSpy closed(m_window.data(), &CTNMainEditWindow::closeWindow);
    // Past the upload's question, then the answer the save's question is given.
    const auto closeAnswering = [&](const char* saveAnswer, SQuestion* saveQuestion) {
        SQuestion upload;
        answerNextModal([&, saveAnswer, saveQuestion](QWidget* modal) {
            ++upload.asked;
            if (saveAnswer)
                answerWith(saveAnswer, saveQuestion, QStringLiteral("save question with transfers"));
            clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        });
        clickAsUser(closeButton());
        EXPECT_EQ(upload.asked, 1);
    };
    {
        const CFullDisk full;
        SQuestion save;
        closeAnswering("btn_msg_cancel", &save);
        ASSERT_EQ(save.asked, 1);
        ASSERT_TRUE(m_window);
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(closed.count(), 0);
        EXPECT_TRUE(CTNProjectTaskManager::getInstance()->hasUploadTask()) << "the upload was ended";
        EXPECT_TRUE(download) << "the download was ended";
        EXPECT_EQ(CTNProjectTaskManager::getInstance()->getDownloadTask(7), download.data());
    }

    closeAnswering(nullptr, nullptr);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(CTNProjectTaskManager::getInstance()->hasUploadTask());
    EXPECT_FALSE(download);
}

// A new project that was never saved is lost whole when the user closes all the same: the question
// says so, and no empty folder or tile is left of it. Exit, the program's own end, asks alike.
TEST_F(CTNMainEditWindowCloseTest, ANewDraftThatCannotBeSavedSaysSoAndGoesOnlyWhenTheUserAgrees)
{
    CTNMainEditWindow* window = openWindow();
    clickAsUser(window->timelineWidget());
    ASSERT_TRUE(window->userActed());
    QSignalSpy closed(window, &CTNMainEditWindow::closeWindow);
    const CFullDisk full;
    QAction* exit = titleMenuRow("exitAction");
    ASSERT_TRUE(exit);

    SQuestion stay;
    answerWith("btn_msg_cancel", &stay, QStringLiteral("new-draft-question"));
    exit->trigger();
    ASSERT_EQ(stay.asked, 1);
    EXPECT_TRUE(stay.text.contains(QStringLiteral("lose this new draft"))) << stay.text.toStdString();
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isExiting());
    EXPECT_EQ(closed.count(), 0);

    SQuestion leave;
    answerWith("btn_msg_ok", &leave, QStringLiteral("new-draft-lost"));
    exit->trigger();
    ASSERT_EQ(leave.asked, 1);
    EXPECT_EQ(closed.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window; }, 10000));
    EXPECT_TRUE(QDir(projectsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << "an empty draft folder was left";
    EXPECT_TRUE(readDraftIndex(indexBytes()).isEmpty());
}

// A drafts folder that takes no files (here a read-only disk put in its place): the question says
// so, rather than that the folder is gone, and asks about losing a new draft only for one that was
// never saved; a saved draft whose folder is out of reach keeps the question of its last save.
TEST_F(CTNMainEditWindowCloseTest, AFolderThatTakesNoFilesIsToldAsItIsForASavedDraftAndANewOne)
{
    QString whyNot;
    if (!CTNSmallDisk::mountable(&whyNot))
        GTEST_SKIP() << whyNot.toStdString();
    const QString refused
        = QStringLiteral("The folder %1 cannot be written: there is no permission, or its disk is read-only.")
              .arg(QDir::toNativeSeparators(projectsDir()));
    const STNDraftInfo draft = openSavedDraft(2);
    ASSERT_FALSE(draft.id.isEmpty());
    deleteFirstClip();
    {
        CTNSmallDisk outOfReach(projectsDir(), 1024 * 1024);
        ASSERT_TRUE(outOfReach.isMounted());
        ASSERT_TRUE(outOfReach.setReadOnly(true));
        SQuestion question;
        answerWith("btn_msg_cancel", &question, QStringLiteral("saved-draft-out-of-reach"));
        clickAsUser(closeButton());
        ASSERT_EQ(question.asked, 1);
        EXPECT_TRUE(question.text.startsWith(refused)) << question.text.toStdString();
        EXPECT_TRUE(question.text.contains(QStringLiteral("lose what you changed since its last save")))
            << question.text.toStdString();
    }
    // The drafts' own disk is back: the close saves.
    clickAsUser(closeButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window; }, 10000));

    CTNSmallDisk readOnly(projectsDir(), 1024 * 1024);
    ASSERT_TRUE(readOnly.isMounted());
    ASSERT_TRUE(readOnly.setReadOnly(true));
    CTNMainEditWindow* window = openWindow();
    clickAsUser(window->timelineWidget());
    ASSERT_TRUE(window->userActed());
    SQuestion question;
    answerWith("btn_msg_ok", &question, QStringLiteral("new-draft-in-read-only-folder"));
    clickAsUser(closeButton());
    ASSERT_EQ(question.asked, 1);
    EXPECT_TRUE(question.text.startsWith(refused)) << question.text.toStdString();
    EXPECT_TRUE(question.text.contains(QStringLiteral("lose this new draft"))) << question.text.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window; }, 10000));
}

// "New project" of the title menu closes the editor first: a user who stays keeps it, and no second
// editor opens.
TEST_F(CTNMainEditWindowCloseTest, ANewProjectWaitsForTheEditorThatTheUserKeeps)
{
    CTNStartWindow start;
    start.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    clickAsUser(start.findChild<QWidget*>(QStringLiteral("btnVideoNew")));
    m_window = start.mainEditWindow();
    ASSERT_TRUE(m_window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isVisible(); }, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
    clickAsUser(m_window->timelineWidget());
    const CFullDisk full;
    SQuestion stay;
    answerWith("btn_msg_cancel", &stay, QStringLiteral("new-project-question"));
    titleMenuRow("NewDraft")->trigger();
    ASSERT_EQ(stay.asked, 1);
    QTest::qWait(0);
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                  [](QWidget* widget) { return qobject_cast<CTNMainEditWindow*>(widget) != nullptr; }),
        1);
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(start.mainEditWindow(), m_window.data());
    EXPECT_FALSE(start.isVisible());
}

// The length the document gives the timeline's first picture: the black background of track 0.
std::int64_t savedBackgroundTrimOut(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("video"))
            return reader.attributes().value(QLatin1String("trimOut")).toLongLong();
    }
    return -1;
}

// The desktop's session ending while the editor exports: Qt closes the export dialog first, which
// asks as its Cancel does, then the editor, whose close save finds the timeline as the user made
// it, the background whole again; nothing of the export is left.
TEST_F(CTNMainEditWindowCloseTest, TheSessionEndingDuringAnExportStopsItBeforeTheEditorSaves)
{
    const STNDraftInfo draft = openSavedDraft(8);
    ASSERT_FALSE(draft.id.isEmpty());
    CTNMainEditWindow* window = m_window.data();
    deleteFirstClip();
    ASSERT_TRUE(window->userActed());
    CTNClip* black = CTNEngineManager::instance()->getMainTimeline()->getVideoTrackByIndex(0)->getClipByIndex(0);
    const std::int64_t backgroundTrimOut = black->getTrimOut();
    auto* follower = window->findChild<CTNExportCompileFollower*>();
    ASSERT_TRUE(follower);
    setHardEncoding(false);
    const QString exports = m_folder.filePath(QStringLiteral("exports"));
    QStringList whileWriting;
    SQuestion question;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_Path"))->setText(exports);
        auto* resolution = dialog->findChild<QComboBox*>(QStringLiteral("comboBox_res"));
        resolution->setFocus();
        QTest::keyClick(resolution, Qt::Key_Home);
        float reached = 0;
        const QMetaObject::Connection progress = QObject::connect(
            follower, &CTNExportCompileFollower::compileProgress, dialog, [&](float percent) { reached = percent; });
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_Export")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reached >= 1; }, kBoundedWaitMs));
        QObject::disconnect(progress);
        whileWriting = QDir(exports).entryList(QDir::Files);
        answerWith("btn_msg_ok", &question, QStringLiteral("session-end-export-question"), dialog);
        QApplication::closeAllWindows();
    });
    clickAsUser(visibleTitleButton(*window, QStringLiteral("Export")));
    EXPECT_EQ(whileWriting.size(), 1) << whileWriting.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(question.title, QStringLiteral("Are you sure to stop timeline compiling?"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window; }, 10000)) << "the editor did not close";
    EXPECT_TRUE(QDir(exports).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(savedBackgroundTrimOut(documentOf(draft.id)), backgroundTrimOut)
        << "the export's shortened background was saved";
}

} // namespace
