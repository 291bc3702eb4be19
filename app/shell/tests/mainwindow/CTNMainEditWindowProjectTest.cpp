// A draft opened in the main edit window, before or after it is first shown: its aspect ratios'
// documents kept, the views given its timeline once; then the draft settings, the documents of
// further ratios and the save notice.
#include "../start/TNStartTestDrafts.h"
#include "CTNBrowserPanel.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNExportDialog.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNChosenFile.h"
#include "TNMissingMedia.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNSavedDrafts.h"
#include "TNScreenshots.h"
#include "TNTitleButtons.h"
#include "TNUserInput.h"
#include "TimelineRulerReading.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

class CTNMainEditWindowProjectTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        clearStartWindowState();
        m_draft = saveDraftWithClips(QStringLiteral("Trip"), 2);
        ASSERT_FALSE(m_draft.id.isEmpty());
        // The portrait ratio's document: the same edit.
        const QString folder = draftFolder(m_draft.id);
        ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/project.xml"), folder + QStringLiteral("/project_9v16.xml")));
    }
    void TearDown() override
    {
        delete m_window;
        clearStartWindowState();
        TNProgramLookTest::TearDown();
    }

    CTNMainEditWindow* makeWindow()
    {
        m_window = new CTNMainEditWindow(nullptr);
        m_firstShown = std::make_unique<QSignalSpy>(m_window.data(), &CTNMainEditWindow::signalOpenDraft);
        return m_window;
    }
    // Shown, and done with its first show, which sets up the views and asks for the draft: a draft
    // opened after this opens once the window is shown, however soon.
    bool waitUntilShown()
    {
        return QTest::qWaitFor([&] { return m_window && m_window->isVisible() && !m_firstShown->isEmpty(); }, 10000)
            && QTest::qWaitForWindowExposed(m_window.data());
    }
    int clipsInMainRow() const
    {
        CTNTrackListWidget* rows = m_window->timelineWidget()->trackListWidget();
        return rows->mainTrackWidget() ? rows->getClipCount(rows->mainTrackWidget()) : -1;
    }
    bool open(const QString& defaultRatio, const QString& ratios, bool saveNow = false)
    {
        return m_window->openProject(m_draft.name, m_draft.id, defaultRatio, ratios, saveNow);
    }
    // A new window shown with the draft open in its views.
    bool openShown()
    {
        makeWindow();
        if (!waitUntilShown() || !open(QString(), QString()))
            return false;
        return QTest::qWaitFor([&] { return clipsInMainRow() > 0; }, 10000);
    }
    // The draft as an older program saved it: without a zoom.
    bool forgetSavedZoom() const
    {
        QFile file(draftFolder(m_draft.id) + QStringLiteral("/project.xml"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QString xml = QString::fromUtf8(file.readAll());
        file.close();
        xml.remove(QRegularExpression(QStringLiteral(" rulerSliderValue=\"[^\"]*\"")));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(xml.toUtf8()) > 0;
    }
    // How far across the rows the edit reaches, as a share of their width.
    double editShare() const
    {
        const CTNTrackWidget* row = m_window->timelineWidget()->trackListWidget()->mainTrackWidget();
        if (!row || row->getClipCount() == 0 || row->width() <= 0)
            return -1;
        return double(CTNTrackWidget::clipRect(row->clipDatas().last().data()).right()) / row->width();
    }
    // Whether the rows show the edit from its start to the end of its last clip.
    bool editShownWhole() const
    {
        const CTNTrackListWidget* rows = m_window->timelineWidget()->trackListWidget();
        const CTNTrackWidget* row = rows->mainTrackWidget();
        if (!row || row->getClipCount() == 0)
            return false;
        const QRect first = CTNTrackWidget::clipRect(row->clipDatas().first().data());
        const QRect last = CTNTrackWidget::clipRect(row->clipDatas().last().data());
        const QWidget* view = rows->viewport();
        return row->mapTo(view, first.topLeft()).x() >= 0 && row->mapTo(view, last.topRight()).x() < view->width();
    }
    QSlider* zoomSlider() const
    {
        return m_window->timelineWidget()->findChild<QSlider*>(QStringLiteral("rulerSlider"));
    }
    STNDraftInfo m_draft;
    QPointer<CTNMainEditWindow> m_window;
    std::unique_ptr<QSignalSpy> m_firstShown;
};

TEST_F(CTNMainEditWindowProjectTest, OpenedBeforeItIsShownTheViewsTakeTheDraftAtTheFirstShow)
{
    makeWindow();
    ASSERT_TRUE(open(QStringLiteral("9v16"), QStringLiteral("16v9|9v16|1v1")));
    EXPECT_EQ(m_window->timelineWidget()->currentTimeline(), nullptr) << "not before the window is shown";
    const auto& ratios = CTNEngineManager::instance()->getRatioTimelineData();
    EXPECT_EQ(ratios.keys(), QStringList({ "16v9", "9v16" })) << "no document for 1v1";
    EXPECT_FALSE(ratios.value(QStringLiteral("16v9")).isDefault);
    EXPECT_TRUE(ratios.value(QStringLiteral("9v16")).isDefault);

    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->timelineWidget()->currentTimeline(); }, 10000));
    EXPECT_EQ(m_window->timelineWidget()->currentTimeline(), CTNEngineManager::instance()->getMainTimeline().data());
    EXPECT_EQ(clipsInMainRow(), 2);
    EXPECT_EQ(m_window->projectNameLabel()->text(), QStringLiteral("Trip"));
    saveScreenshot(m_window.data(), QStringLiteral("opened_before_shown"));
}

TEST_F(CTNMainEditWindowProjectTest, OpenedOnceItIsShownTheViewsTakeTheDraftAtOnceAndSaveNowSaves)
{
    makeWindow();
    // Once the first show has set up the views.
    QSignalSpy shown(m_window.data(), &CTNMainEditWindow::signalOpenDraft);
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 10000));
    const QByteArray index = indexBytes();
    ASSERT_TRUE(open(QString(), QStringLiteral("16v9|9v16"), true));
    // Without a default ratio no ratio's document is read; the save keeps the shown one's.
    EXPECT_EQ(CTNEngineManager::instance()->getRatioTimelineData().keys(), QStringList({ "16v9" }));
    EXPECT_EQ(m_window->timelineWidget()->currentTimeline(), CTNEngineManager::instance()->getMainTimeline().data());
    EXPECT_EQ(clipsInMainRow(), 2);
    // A downloaded cloud project is saved as it opens, although the user has not acted.
    EXPECT_NE(indexBytes(), index);
    EXPECT_TRUE(m_window->saveStatusLabel()->text().endsWith(QStringLiteral("auto saved")))
        << m_window->saveStatusLabel()->text().toStdString();
    EXPECT_FALSE(m_window->userActed());
    saveScreenshot(m_window.data(), QStringLiteral("opened_after_shown"));
}

// A draft that opens changed (its clips' speed of 0 is not taken) opens, and says so once, in the
// program's own box over the shown window.
TEST_F(CTNMainEditWindowProjectTest, ADraftOpenedWithChangesOpensAndSaysSoOnce)
{
    const QString path = draftFolder(m_draft.id) + QStringLiteral("/project.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    ASSERT_TRUE(xml.contains(" speed=\"1\""));
    xml.replace(" speed=\"1\"", " speed=\"0\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(xml) == xml.size());
    file.close();

    int told = 0;
    QString text;
    const auto answer = [&](QWidget* modal) {
        ++told;
        if (QLabel* label = modal->findChild<QLabel*>(QStringLiteral("label_12px")))
            text = label->text();
        saveScreenshot(screenWith({ m_window.data(), modal }), QStringLiteral("opened_with_changes"));
        clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    };
    makeWindow();
    ASSERT_TRUE(open(QString(), QString()));
    answerNextModal(answer, 20000);
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 20000));
    EXPECT_EQ(
        text, QStringLiteral("Part of this draft could not be read. What could not be read was replaced or left out."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipsInMainRow() == 2; }, 10000));
    QTest::qWait(1000);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "told once";
    saveScreenshot(m_window.data(), QStringLiteral("opened_with_changes_window"));

    // The whole draft says nothing.
    xml.replace(" speed=\"0\"", " speed=\"1\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(xml) == xml.size());
    file.close();
    ASSERT_TRUE(open(QString(), QString()));
    QTest::qWait(1000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    EXPECT_EQ(told, 1);
}

// Answers the next modal window that opens over `under`.
void answerNextModalOver(QWidget* under, std::function<void(QWidget*)> answer)
{
    answerNextModal([under, answer](QWidget* modal) {
        if (modal == under) {
            answerNextModalOver(under, answer);
            return;
        }
        answer(modal);
    });
}

// A draft whose media were moved or deleted meanwhile names them once as it opens, with the way to
// point them at their files again; an export of it warns first, naming them, and goes on only when
// the user says so; a file pointed at its new place by its tile's Reload is missed no more.
TEST_F(CTNMainEditWindowProjectTest, MissingMediaAreNamedOnOpeningAndAnExportWarnsOfThemFirst)
{
    const STNDraftInfo draft = saveDraftWithClips(QStringLiteral("Three"), 3, TNDraftClipFiles::OneEach);
    ASSERT_FALSE(draft.id.isEmpty());
    const QString moved = savedDraftClipPath(1);
    const QString deleted = savedDraftClipPath(2);
    const QString movedTo = QFileInfo(moved).absolutePath() + QStringLiteral("/moved-away.mp4");
    QFile::remove(movedTo);
    ASSERT_TRUE(QFile::rename(moved, movedTo));
    ASSERT_TRUE(QFile::remove(deleted));

    int told = 0;
    QString title;
    QString text;
    makeWindow();
    answerNextModal(
        [&](QWidget* modal) {
            ++told;
            title = modal->findChild<QLabel*>(QStringLiteral("label_14px"))->text();
            text = modal->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
            saveScreenshot(screenWith({ m_window.data(), modal }), QStringLiteral("missing-media"));
            clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        },
        20000);
    ASSERT_TRUE(m_window->openProject(draft.name, draft.id, QString(), QString(), false));
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 20000));
    EXPECT_EQ(title, QStringLiteral("Media files of this draft are missing"));
    EXPECT_TRUE(text.contains(moved) && text.contains(deleted)) << text.toStdString();
    EXPECT_FALSE(text.contains(savedDraftClipPath(0))) << "the file that is there is not named";
    EXPECT_TRUE(text.contains(QStringLiteral("choose Reload"))) << text.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipsInMainRow() == 3; }, 10000));
    QTest::qWait(500);
    EXPECT_EQ(told, 1) << "told once";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Export: the warning first; Cancel keeps the settings page and writes nothing, Ok exports.
    const QTemporaryDir exports;
    QStringList warnings;
    const auto exportAnswering = [&](const char* answer, const QString& shot) {
        answerNextModal([&, answer, shot](QWidget* modal) {
            auto* dialog = qobject_cast<CTNExportDialog*>(modal);
            ASSERT_TRUE(dialog);
            dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_Path"))->setText(exports.path());
            answerNextModalOver(dialog, [&, answer, shot](QWidget* warning) {
                warnings << warning->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
                saveScreenshot(screenWith({ m_window.data(), dialog, warning }), shot);
                clickAsUser(warning->findChild<QPushButton*>(QLatin1String(answer)));
            });
            clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_Export")));
            auto* pages = dialog->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
            if (pages->currentWidget()->objectName() == QStringLiteral("page_progress")) {
                auto* state = dialog->findChild<QLabel*>(QStringLiteral("label_info"));
                EXPECT_TRUE(QTest::qWaitFor([&] { return state->text() == QStringLiteral("Finished"); }, 120000))
                    << state->text().toStdString();
                clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_closeDlg")));
                return;
            }
            clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_Cancel")));
        });
        clickAsUser(visibleTitleButton(*m_window, QStringLiteral("Export")));
    };
    exportAnswering("btn_msg_cancel", QStringLiteral("export-warning"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(moved) && warnings[0].contains(deleted)) << warnings[0].toStdString();
    EXPECT_TRUE(QDir(exports.path()).entryList(QDir::Files).isEmpty());
    exportAnswering("btn_msg_ok", QStringLiteral("export-warning-accepted"));
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(QDir(exports.path()).entryList(QDir::Files), QStringList { QStringLiteral("Three.mp4") });

    // The moved file pointed at its new place from its tile.
    CTNListWidget* tiles = static_cast<CTNListWidget*>(m_window->browserPanel()->assetPage()->getCurrentListWidget());
    CTNIconItem* movedTile = nullptr;
    QListWidgetItem* movedItem = nullptr;
    for (int row = 1; row < tiles->count(); ++row) {
        if (tiles->iconItemAt(row)->itemInfo().filePath == moved) {
            movedTile = tiles->iconItemAt(row);
            movedItem = tiles->item(row);
        }
    }
    ASSERT_TRUE(movedTile && movedItem);
    const CTNChosenFile chooser(movedTo);
    answerNextPopup([](QWidget* popup) {
        for (QAction* action : static_cast<QMenu*>(popup)->actions())
            if (action->isVisible() && action->text() == QStringLiteral("Reload"))
                action->trigger();
        popup->close();
    });
    // The list scrolled to the tile first, as a user scrolls to it in the short panel.
    tiles->scrollToItem(movedItem);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tiles->viewport()->rect().contains(movedTile->geometry().center()); }, 5000));
    rightClickAsUser(movedTile, QPoint(30, 30));
    const CTNTimeline& main = *CTNEngineManager::instance()->getMainTimeline();
    EXPECT_TRUE(QTest::qWaitFor([&] { return missingMediaFiles(main) == QStringList { deleted }; }, 20000))
        << missingMediaFiles(main).join(QLatin1Char(',')).toStdString();
    exportAnswering("btn_msg_cancel", QStringLiteral("export-warning-after-reload"));
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_TRUE(warnings[2].contains(deleted) && !warnings[2].contains(moved)) << warnings[2].toStdString();
}

// A draft of an earlier version whose clips (the two halves of a split) played a reversed copy in
// the cache, which a clean-up took: it opens with the clips reversed again from their source, in
// the draft's own folder, with no word of missing media, and keeps the new copy. A clip whose
// source is gone too stays missing and is named.
TEST_F(CTNMainEditWindowProjectTest, ClipsWhoseReversedCopyIsGoneOpenReversedAgainFromTheirSource)
{
    const QString source = savedDraftClipPath(0);
    const QString goneSource = QDir::home().filePath(QStringLiteral("media/gone-source.mp4"));
    const STNDraftInfo draft = saveDraftOfFiles(
        QStringLiteral("Backwards"), { source, source, savedDraftClipPath(1), savedDraftClipPath(2) }, true);
    ASSERT_FALSE(draft.id.isEmpty());
    const QString lost = CTNSDKCommonInterface::getCacheDir() + QStringLiteral("reverse/20260301_101010.mp4");
    const QString lostToo = CTNSDKCommonInterface::getCacheDir() + QStringLiteral("reverse/20260301_101011.mp4");
    const QString document = draftFolder(draft.id) + QStringLiteral("/project.xml");
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(file.readAll());
        file.close();
        // The first two clips as the reverse left them, the third reversed from a source since gone.
        const QMap<QString, QPair<QString, QString>> reversed { { source, { lost, source } },
            { savedDraftClipPath(1), { lostToo, goneSource } } };
        int changed = 0;
        for (int at = xml.indexOf(QStringLiteral("<video ")); at >= 0;
             at = xml.indexOf(QStringLiteral("<video "), at + 1)) {
            const int end = xml.indexOf(QLatin1Char('>'), at);
            QString element = xml.mid(at, end - at);
            const QString path = QRegularExpression(QStringLiteral(" path=\"([^\"]*)\"")).match(element).captured(1);
            if (!reversed.contains(path))
                continue;
            const auto& [copy, original] = reversed.value(path);
            const auto set = [&element](const char* name, const QString& value) {
                element.replace(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(name))),
                    QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value));
            };
            set("path", copy);
            set("reversePath", copy);
            set("oriPath", original);
            xml.replace(at, end - at, element);
            ++changed;
        }
        ASSERT_EQ(changed, 3);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml.toUtf8());
    }

    QStringList told;
    makeWindow();
    answerNextModalOfClass("CTNMsgDialog", [&](QWidget* modal) {
        told << modal->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(screenWith({ m_window.data(), modal }), QStringLiteral("reversed-again-missing"));
        clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    ASSERT_TRUE(m_window->openProject(draft.name, draft.id, QString(), QString(), false));
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 60000));
    ASSERT_EQ(told.size(), 1);
    // The box elides a long path in its middle: the file's name tells.
    EXPECT_TRUE(told[0].contains(QFileInfo(lostToo).fileName())) << told[0].toStdString();
    EXPECT_FALSE(told[0].contains(QFileInfo(lost).fileName())) << told[0].toStdString();

    const CTNTrack* track = CTNEngineManager::instance()->getMainTimeline()->getVideoTrackByIndex(1);
    ASSERT_EQ(track->getClipCount(), 4);
    const QString copy = track->getClipByIndex(0)->getFilePath();
    for (int index : { 0, 1 }) {
        const CTNClip* clip = track->getClipByIndex(index);
        SCOPED_TRACE(index);
        EXPECT_EQ(clip->getFilePath(), copy) << "one copy for both halves";
        EXPECT_EQ(clip->getReversePath(), copy);
        EXPECT_EQ(clip->getOriPath(), source);
        EXPECT_TRUE(clip->getAttachment(QStringLiteral("oriPath")).isEmpty());
    }
    EXPECT_EQ(QFileInfo(copy).absolutePath(), draftFolder(draft.id));
    EXPECT_TRUE(QFileInfo(copy).isFile());
    EXPECT_EQ(track->getClipByIndex(2)->getAttachment(QStringLiteral("oriPath")), lostToo);
    const CTNClipData* shown = m_window->timelineWidget()->trackListWidget()->mainTrackWidget()->getClipDataByIndex(0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->filePath, copy);
    EXPECT_FALSE(shown->isImage);
    saveScreenshot(m_window.data(), QStringLiteral("reversed-again"));
    // Saved at once: the next open plays the new copy.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(document);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(copy.toUtf8());
        },
        20000));
}

// A file that is there but cannot be read (cut short) is told apart from one that is gone, each in
// its own box (the editor's of missing files, the media page's of the files it refuses, with why),
// and keeps its tile, which offers Reload: a save after the probes ended keeps its
// footage entry, so that the file put back whole has its tile again.
TEST_F(CTNMainEditWindowProjectTest, MediaThatCannotBeReadAreToldApartFromMissingOnesAndKeepTheirTiles)
{
    const STNDraftInfo draft = saveDraftWithClips(QStringLiteral("Three"), 3, TNDraftClipFiles::OneEach);
    ASSERT_FALSE(draft.id.isEmpty());
    const QString cut = savedDraftClipPath(1);
    const QString deleted = savedDraftClipPath(2);
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(whole.left(whole.size() / 3));
    file.close();
    ASSERT_TRUE(QFile::remove(deleted));

    QMap<QString, QString> told;
    std::function<void(QWidget*)> answer = [&](QWidget* modal) {
        const QString title = modal->findChild<QLabel*>(QStringLiteral("label_14px"))->text();
        // The box answered last, not closed yet: the next one is still to come.
        if (told.contains(title)) {
            answerNextModal(answer, 20000);
            return;
        }
        told.insert(title, modal->findChild<QLabel*>(QStringLiteral("label_12px"))->text());
        saveScreenshot(screenWith({ m_window.data(), modal }), QStringLiteral("notice-%1").arg(told.size()));
        // Waited for before the click: the next box may open while the click is still handled.
        if (told.size() < 2)
            answerNextModal(answer, 20000);
        clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    };
    makeWindow();
    answerNextModal(answer, 20000);
    ASSERT_TRUE(m_window->openProject(draft.name, draft.id, QString(), QString(), false));
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }, 20000))
        << told.keys().join(QLatin1Char('|')).toStdString();
    const QString missing = told.value(QStringLiteral("Media files of this draft are missing"));
    const QString unreadable = told.value(QStringLiteral("A file is not used"));
    EXPECT_TRUE(missing.contains(deleted) && !missing.contains(cut)) << missing.toStdString();
    EXPECT_TRUE(
        unreadable.startsWith(QStringLiteral("\"%1\" is not used: it is damaged").arg(QFileInfo(cut).fileName())))
        << unreadable.toStdString();
    EXPECT_FALSE(unreadable.contains(QFileInfo(deleted).fileName())) << unreadable.toStdString();
    QTest::qWait(500);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing else is told";

    CTNPageAsset* media = m_window->browserPanel()->assetPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !media->hasPendingProbes(); }, 20000));
    auto* tiles = static_cast<CTNListWidget*>(media->getCurrentListWidget());
    QStringList missingTiles;
    for (int row = 1; row < tiles->count(); ++row) {
        if (tiles->iconItemAt(row)->itemInfo().missing)
            missingTiles.append(tiles->iconItemAt(row)->itemInfo().filePath);
    }
    missingTiles.sort();
    EXPECT_EQ(missingTiles, (QStringList { cut, deleted }));
    saveScreenshot(m_window.data(), QStringLiteral("tiles"));

    // A user's edit, and the close that saves it.
    CTNTrackWidget* row = m_window->timelineWidget()->trackListWidget()->mainTrackWidget();
    ASSERT_TRUE(row && row->getClipCount() == 3);
    clickAsUser(row, CTNTrackWidget::clipRect(row->clipDatas().first().data()).center());
    clickAsUser(m_window->timelineWidget()->findChild<QWidget*>(QStringLiteral("btn_del")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->getClipCount() == 2; }, 5000));
    clickAsUser(m_window->findChild<QWidget*>(QStringLiteral("btn_close")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window; }, 10000));
    QFile document(draftFolder(draft.id) + QStringLiteral("/project.xml"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QByteArray saved = document.readAll();
    EXPECT_TRUE(saved.contains(QStringLiteral("<footage path=\"%1\"").arg(cut).toUtf8()))
        << "the entry of the file cut short";
    EXPECT_TRUE(saved.contains(QStringLiteral("<footage path=\"%1\"").arg(deleted).toUtf8()));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(whole);
    file.close();
    makeWindow();
    // The file still gone is told again.
    bool toldAgain = false;
    answerNextModal(
        [&](QWidget* modal) {
            toldAgain = true;
            clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        },
        20000);
    ASSERT_TRUE(m_window->openProject(draft.name, draft.id, QString(), QString(), false));
    ASSERT_TRUE(waitUntilShown());
    media = m_window->browserPanel()->assetPage();
    tiles = static_cast<CTNListWidget*>(media->getCurrentListWidget());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int at = 1; at < tiles->count(); ++at)
                if (tiles->iconItemAt(at)->itemInfo().filePath == cut)
                    return !tiles->iconItemAt(at)->itemInfo().missing;
            return false;
        },
        20000))
        << "the file put back has its tile again";
    EXPECT_TRUE(QTest::qWaitFor([&] { return toldAgain; }, 20000));
}

// A clip's file that the footage list does not name (as a sound of the audio page's, or a reversed
// copy) and that is there but cannot be read is told, with why, in the media page's box of the
// draft's refused files, and gets no tile.
TEST_F(CTNMainEditWindowProjectTest, AClipFileThatNoFootageEntryNamesIsToldWhenItCannotBeRead)
{
    const QString unnamed = QDir::home().filePath(QStringLiteral("media/unnamed.mp4"));
    ASSERT_TRUE(QFile::copy(savedDraftClipPath(0), unnamed));
    const STNDraftInfo draft = saveDraftOfFiles(QStringLiteral("Unnamed"), { savedDraftClipPath(0), unnamed }, false);
    ASSERT_FALSE(draft.id.isEmpty());
    QFile file(unnamed);
    ASSERT_TRUE(file.resize(file.size() / 3));

    QString title;
    QString told;
    makeWindow();
    answerNextModal(
        [&](QWidget* modal) {
            title = modal->findChild<QLabel*>(QStringLiteral("label_14px"))->text();
            told = modal->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
            saveScreenshot(screenWith({ m_window.data(), modal }), QStringLiteral("told"));
            clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        },
        20000);
    ASSERT_TRUE(m_window->openProject(draft.name, draft.id, QString(), QString(), false));
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 20000)) << "nothing was told";
    EXPECT_EQ(title, QStringLiteral("A file is not used"));
    EXPECT_TRUE(told.startsWith(QStringLiteral("\"unnamed.mp4\" is not used: it is damaged"))) << told.toStdString();
    CTNPageAsset* media = m_window->browserPanel()->assetPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !media->hasPendingProbes(); }, 20000));
    EXPECT_FALSE(media->containsAsset(unnamed)) << "it has a tile";
    EXPECT_FALSE(media->getAssetList().join(QLatin1Char('\n')).contains(unnamed)) << "it has a footage entry";
}

TEST_F(CTNMainEditWindowProjectTest, DraftSettingsRenameTheDraftSaveItAndKeepTheirColourSpace)
{
    makeWindow();
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(open(QString(), QString()));
    // A press in the window is the user acting; saves follow.
    clickAsUser(m_window->timelineWidget());
    ASSERT_TRUE(m_window->userActed());
    CTNEngineManager* bridge = CTNEngineManager::instance();

    emit m_window->editPanel()->signalDraftSettingChanged({ { "ProjectName", "Renamed" } });
    EXPECT_EQ(m_window->projectNameLabel()->text(), QStringLiteral("Renamed"));
    const QList<STNDraftInfo> entries = readDraftIndex(indexBytes());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("Renamed"));
    const QString savedNotice = m_window->saveStatusLabel()->text();
    EXPECT_TRUE(savedNotice.endsWith(QStringLiteral("auto saved")));

    const struct {
        QJsonObject settings;
        int mediaType;
        bool keepOriginal;
    } cases[] = {
        { { { "HDR", "HighDynamic HDR-Rec.2020 PQ" } }, 2, true },
        { { { "HDR", "no such colour space" }, { "KeepOriginal", false } }, 2, false },
        { { { "HDR", "HighDynamic HDR-Rec.2020 HLG" }, { "KeepOriginal", "yes" } }, 1, false },
        { { { "HDR", "Standard SDR-Rec.709" }, { "KeepOriginal", true } }, 0, true },
    };
    for (const auto& test : cases) {
        emit m_window->editPanel()->signalDraftSettingChanged(test.settings);
        EXPECT_EQ(bridge->getMediaType(), test.mediaType);
        EXPECT_EQ(bridge->getImportType(), test.keepOriginal);
    }
    EXPECT_EQ(m_window->projectNameLabel()->text(), QStringLiteral("Renamed"));

    // A failed save says so where the last one said it was saved.
    m_window->onSaveDraftFinished(false);
    EXPECT_TRUE(m_window->saveStatusLabel()->text().endsWith(QStringLiteral("auto save failed")));
    saveScreenshot(m_window.data(), QStringLiteral("draft_settings_saved"));
}

// The user renames the draft through the settings page's Custom button: the title bar and the
// draft index follow.
TEST_F(CTNMainEditWindowProjectTest, CustomDraftSettingsRenameTheOpenDraft)
{
    makeWindow();
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(open(QString(), QString()));
    auto* custom = m_window->findChild<QPushButton*>(QStringLiteral("btn_draftCustom"));
    ASSERT_TRUE(custom && custom->isVisible());
    answerNextModal([&](QWidget* dialog) {
        QLineEdit* name = dialog->findChildren<QLineEdit*>().value(0);
        ASSERT_TRUE(name);
        clickAsUser(name);
        name->selectAll();
        typeTextAsUser(name, QStringLiteral("Seaside"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_draft_save")));
    });
    clickAsUser(custom);
    EXPECT_EQ(m_window->projectNameLabel()->text(), QStringLiteral("Seaside"));
    const QList<STNDraftInfo> entries = readDraftIndex(indexBytes());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("Seaside"));
    saveScreenshot(m_window.data(), QStringLiteral("renamed"));
}

TEST_F(CTNMainEditWindowProjectTest, ARatioSwitchKeepsTheDocumentOfTheRatio)
{
    // The portrait ratio holds an edit of its own: one clip where the main edit has two.
    const STNDraftInfo other = saveDraftWithClips(QStringLiteral("Other"), 1);
    const QString portraitPath = draftFolder(m_draft.id) + QStringLiteral("/project_9v16.xml");
    QFile::remove(portraitPath);
    ASSERT_TRUE(QFile::copy(draftFolder(other.id) + QStringLiteral("/project.xml"), portraitPath));
    makeWindow();
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(open(QStringLiteral("16v9"), QStringLiteral("16v9|9v16")));
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const auto clipsIn = [bridge](const char* ratio) {
        return bridge->getRatioTimelineData().value(QLatin1String(ratio)).projectXml.count("<video ");
    };
    const int portraitClips = clipsIn("9v16");
    ASSERT_GT(portraitClips, 0);

    // A ratio without a document takes the main edit.
    m_window->on_updateRatioTimelineData(QStringLiteral("1v1"));
    EXPECT_EQ(clipsIn("1v1"), clipsIn("16v9"));
    EXPECT_NE(clipsIn("1v1"), portraitClips);
    // Rebuilt from its own document, the portrait ratio is written again, not replaced.
    m_window->on_updateRatioTimelineData(QStringLiteral("9v16"), false);
    EXPECT_EQ(clipsIn("9v16"), portraitClips);
    m_window->on_updateRatioTimelineData(QString());
    EXPECT_EQ(bridge->getRatioTimelineData().keys(), QStringList({ "16v9", "1v1", "9v16" }));
}

// A draft opens whole, as the user left it where that shows all of it: one the window saved keeps
// such a zoom; one saved without a zoom (an older draft), or with one that left part of the edit
// off the rows, is fitted to the window a moment after it opens.
TEST_F(CTNMainEditWindowProjectTest, AReopenedDraftKeepsAZoomThatShowsItWholeOrFitsTheWindow)
{
    ASSERT_TRUE(forgetSavedZoom());
    ASSERT_TRUE(openShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editShare() > 0.5; }, 5000))
        << editShare() << " of the rows at the zoom " << zoomSlider()->value() << " in " << zoomSlider()->minimum()
        << ".." << zoomSlider()->maximum();
    EXPECT_LE(editShare(), 1.0);
    saveScreenshot(m_window.data(), QStringLiteral("fitted"));

    // The user zooms out a little and the window saves.
    QSlider* slider = zoomSlider();
    ASSERT_TRUE(slider);
    clickAsUser(m_window->timelineWidget());
    const int fitted = slider->value();
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Minus);
    const int zoomed = slider->value();
    ASSERT_LT(zoomed, fitted);
    ASSERT_TRUE(editShownWhole());
    const double share = editShare();
    m_window->autoSaveDraft();
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    delete m_window;
    CTNEngineManager::destroyInstance();

    ASSERT_TRUE(openShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return zoomSlider()->value() == zoomed; }, 5000)) << zoomSlider()->value();
    // Longer than the fit's delay: the saved zoom stays.
    QTest::qWait(800);
    EXPECT_EQ(zoomSlider()->value(), zoomed);
    EXPECT_NEAR(editShare(), share, 0.01);
    saveScreenshot(m_window.data(), QStringLiteral("reopened"));

    // Opened as the start window opens it, while the window first shows: the same zoom.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    delete m_window;
    CTNEngineManager::destroyInstance();
    makeWindow();
    QObject::connect(m_window.data(), &CTNMainEditWindow::signalOpenDraft, [&] { open(QString(), QString()); });
    ASSERT_TRUE(waitUntilShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipsInMainRow() > 0; }, 10000));
    EXPECT_EQ(zoomSlider()->value(), zoomed);
    EXPECT_NEAR(editShare(), share, 0.01);

    // Zoomed in until the edit runs past the rows' right edge, it opens again fitted whole.
    clickAsUser(m_window->timelineWidget());
    for (int step = 0; step < 20 && editShownWhole(); ++step)
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Equal);
    ASSERT_FALSE(editShownWhole());
    saveScreenshot(m_window.data(), QStringLiteral("zoomed-past-the-edge"));
    m_window->autoSaveDraft();
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    delete m_window;
    CTNEngineManager::destroyInstance();
    ASSERT_TRUE(openShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return editShownWhole(); }, 5000)) << "the reopened edit runs off the rows";
    saveScreenshot(m_window.data(), QStringLiteral("reopened-fitted"));
}

// The ruler and the rows show one scale through the window's first show, the draft's load, its
// deferred fit and a title bar button's click: a clip is as wide as the ruler says its length is.
// The draft opens as the start window opens it (while the window first shows) or once it is shown;
// a new project's empty timeline shows its whole starting scroll length of 3.5 hours.
TEST_F(CTNMainEditWindowProjectTest, TheRulerAndTheRowsShareOneScale)
{
    enum class EOpening { None, WhileShowing, OnceShown };
    const auto expectOneScale = [&](const QString& step, bool wholeStartLength) {
        SCOPED_TRACE(step.toStdString());
        const double ruler
            = rulerPixelsPerMs(*m_window->timelineWidget()->findChild<CTNTimeLineRuler*>(QStringLiteral("ruler")));
        const double rows = CTNTimelineWidgetManager::getInstance()->getScale();
        EXPECT_NEAR(ruler, rows, rows * 1e-9);
        const CTNTrackWidget* row = m_window->timelineWidget()->trackListWidget()->mainTrackWidget();
        ASSERT_TRUE(row);
        // The rows' width less the room before time 0 and after the end holds the whole length.
        if (wholeStartLength)
            EXPECT_NEAR((row->width() - 104) / rows, CTNTimeLineWidget::kStartScrollLength,
                CTNTimeLineWidget::kStartScrollLength * 0.02);
        if (row->getClipCount() > 0) {
            const CTNClipData* clip = row->clipDatas().first().data();
            EXPECT_NEAR(CTNTrackWidget::clipRect(clip).width(), clip->shownLength() * ruler, 1);
        }
        saveScreenshot(m_window.data(), step);
    };
    const struct {
        const char* name;
        EOpening opening;
        bool savedZoom;
    } cases[] = {
        { "new-project", EOpening::None, true },
        { "while-showing", EOpening::WhileShowing, true },
        { "once-shown", EOpening::OnceShown, true },
        { "unzoomed-while-showing", EOpening::WhileShowing, false },
        { "unzoomed-once-shown", EOpening::OnceShown, false },
    };
    for (const auto& test : cases) {
        const QString name = QLatin1String(test.name);
        const bool empty = test.opening == EOpening::None;
        SCOPED_TRACE(test.name);
        if (!test.savedZoom)
            ASSERT_TRUE(forgetSavedZoom());
        makeWindow();
        if (test.opening == EOpening::WhileShowing)
            QObject::connect(m_window.data(), &CTNMainEditWindow::signalOpenDraft, [&] { open(QString(), QString()); });
        ASSERT_TRUE(waitUntilShown());
        if (test.opening == EOpening::OnceShown)
            ASSERT_TRUE(open(QString(), QString()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return empty ? m_window->timelineWidget()->currentTimeline() != nullptr : clipsInMainRow() > 0; },
            10000));
        expectOneScale(name + QStringLiteral("-opened"), empty);
        // Longer than the deferred fit of a draft saved without a zoom.
        QTest::qWait(800);
        expectOneScale(name + QStringLiteral("-later"), empty);
        // The window maximised itself as it showed; the button restores it.
        const bool maximised = m_window->isMaximized();
        clickAsUser(m_window->findChild<QPushButton*>(QStringLiteral("btn_max")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isMaximized() != maximised; }));
        // The offscreen platform queues its answer, the new geometry, with the request; then the
        // layouts that follow it.
        QCoreApplication::processEvents();
        // The rows are wider or narrower now; the zoom stays as it was.
        expectOneScale(name + QStringLiteral("-button-clicked"), false);
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete m_window;
        CTNEngineManager::destroyInstance();
    }
}

} // namespace
