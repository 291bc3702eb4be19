// Template mode's window: its frame and tabs, the engine's notices to the player of the page the
// user is on, and what an applied template becomes: a video file through the export dialog, or a
// draft for the main edit window.
#include "CTNTemplateEditWindow.h"
#include "BridgeTesting.h"
#include "CTNBrowserSignalStation.h"
#include "CTNExportDialog.h"
#include "CTNMsgDialog.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTemplateClipHolderItem.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplateEditPanel.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTemplateTimeLineWidget.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTimeline.h"
#include "CTNTitlePushBtn.h"
#include "ExportDialogTesting.h"
#include "STNAssetItemInfo.h"
#include "TNAppRegistries.h"
#include "TNAppSettings.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxAssetPackageType.h"
#include "VxTestHardwareEncoders.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

#include <optional>
#include <thread>

namespace {

class CTNTemplateEditWindowTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        qRegisterMetaType<int64_t>("int64_t");
        look.emplace();
        ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillableTemplate(downloads.path())), kFillableTemplateId);
        window = new CTNTemplateEditWindow;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
        // After its first maximisation, which the window makes on a timer of its own: a fixed wait
        // can end before that timer fires on a loaded machine, and a later maximisation would undo
        // what a test does to the window's size.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->isMaximized(); }, 10000));
    }

    void TearDown() override
    {
        // Over filled slots the window asks first.
        if (window && window->isVisible() && window->editPanel()->anyFootageFilled())
            answerNextModalOfClass(
                "CTNMsgDialog", [](QWidget* question) { static_cast<QDialog*>(question)->accept(); });
        if (window)
            window->close();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window; }, 5000));
        CTNBrowserSignalStation::destroyInstance();
        look.reset();
        BridgeTest::TearDown();
    }

    void apply(const QString& templateId = kFillableTemplateId)
    {
        emit CTNTemplateWidgetManager::instance()->signal_templateApply(
            templateId, QStringLiteral("16v9"), QStringLiteral("Filled"), true);
    }

    // The selected slot filled with a clip of the frames from the asset page, as its add does.
    void fillSlot(int frames)
    {
        const QString path = downloads.filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(writeQuarterClip(path, frames));
        fillSlotWith(path, frames);
    }

    void fillSlotWith(const QString& path, int frames)
    {
        clip.type = ITEM_VIDEO;
        clip.filePath = path;
        CTNPageAsset* media = window->editPanel()->assetPage();
        media->addAssetItem(clip.filePath, true);
        ASSERT_TRUE(QTest::qWaitFor([media] { return !media->hasPendingProbes(); }, 10000));
        clip.duration = std::int64_t(frames) * 1000000 / 25;
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return window->editPanel()->timelineWidget()->currentItem() != nullptr; }));
        emit CTNBrowserSignalStation::getInstance()->signalAssetAdd(&clip);
        ASSERT_TRUE(window->editPanel()->allFootagesFilled());
    }

    // Clicks the button and answers the message box it opens: its text.
    QString messageOf(QPushButton* button)
    {
        QString text;
        answerNextModal([&text](QWidget* modal) {
            auto* box = qobject_cast<CTNMsgDialog*>(modal);
            ASSERT_TRUE(box);
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    text = label->text();
            box->accept();
        });
        clickAsUser(button);
        return text;
    }

    std::optional<TNProgramLook> look;
    QTemporaryDir downloads;
    STNAssetItemInfo clip;
    QPointer<CTNTemplateEditWindow> window;
};

TEST_F(CTNTemplateEditWindowTest, PlaybackNoticesGoToThePlayerOfTheShownPage)
{
    ASSERT_EQ(window->pages()->currentWidget(), window->previewPanel());
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, CTNTemplateWidgetManager::PreviewPlayer);
    // Nothing to fill yet.
    EXPECT_FALSE(window->editTab()->isEnabled());
    EXPECT_TRUE(window->reEditButton()->isHidden());
    EXPECT_TRUE(window->exportButton()->isHidden());

    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(clipPath(), folder.filePath(QStringLiteral("preview.mp4"))));
    emit CTNTemplateWidgetManager::instance()->signal_templateClicked(QJsonDocument(
        QJsonObject { { "uuid", "T1" }, { "srcPath", folder.filePath(QStringLiteral("T1.template")) },
            { "name", "Beach" } }).toJson());
    CTNPlayerPanel* player = window->previewPanel()->player();
    ASSERT_NE(player->timeline(), nullptr);
    ASSERT_TRUE(player->isPlaying());
    QSignalSpy needle(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_updateNeedlePosByTime);
    window->onPlaybackTimelinePosition(nullptr, 200000);
    EXPECT_EQ(player->currentTime(), 200000);
    EXPECT_EQ(needle.count(), 0) << "the preview has no needle";
    QTest::qWait(200);
    saveScreenshot(window.data(), QStringLiteral("template window preview"));

    // Applied, the edit page is shown and its player hears the notices; the preview's was stopped.
    apply();
    EXPECT_EQ(window->pages()->currentWidget(), window->editPanel());
    EXPECT_TRUE(window->editTab()->isEnabled());
    EXPECT_TRUE(window->editTab()->myChecked());
    EXPECT_FALSE(window->previewTab()->myChecked());
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, CTNTemplateWidgetManager::TemplatePlayer);
    EXPECT_FALSE(player->isPlaying());
    window->onPlaybackTimelinePosition(nullptr, 300000);
    EXPECT_NE(player->currentTime(), 300000);
    EXPECT_EQ(window->editPanel()->templatePlayer()->currentTime(), 300000);
    ASSERT_EQ(needle.count(), 1);
    EXPECT_EQ(needle.first().first().value<int64_t>(), 300);

    clickAsUser(window->previewTab());
    EXPECT_EQ(window->pages()->currentWidget(), window->previewPanel());
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, CTNTemplateWidgetManager::PreviewPlayer);
    const std::int64_t editTime = window->editPanel()->templatePlayer()->currentTime();
    window->onPlaybackTimelinePosition(nullptr, 400000);
    EXPECT_EQ(window->editPanel()->templatePlayer()->currentTime(), editTime);
    EXPECT_EQ(needle.count(), 1);
    window->onPlaybackEOF(nullptr);
    EXPECT_FALSE(player->isPlaying());
    clickAsUser(window->editTab());
    EXPECT_EQ(window->pages()->currentWidget(), window->editPanel());
}

TEST_F(CTNTemplateEditWindowTest, ATemplateThatCannotBeBuiltShowsNothingToExportOrReedit)
{
    apply(QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-00000000DEAD"));
    EXPECT_TRUE(window->reEditButton()->isHidden());
    EXPECT_TRUE(window->exportButton()->isHidden());
    EXPECT_FALSE(window->editTab()->isEnabled());
    EXPECT_EQ(window->pages()->currentWidget(), window->previewPanel());
}

// The title bar as the user sees it: the tabs in the middle, the two actions once a template is
// applied; dragged, the bar moves the window, and the border resizes it.
TEST_F(CTNTemplateEditWindowTest, TheTitleBarKeepsItsTabsCentredAndMovesAndResizesTheWindow)
{
    apply();
    const auto tabsOnWindow
        = [this] { return QRect(window->tabContainer()->mapTo(window, QPoint()), window->tabContainer()->size()); };
    const auto leftOf = [this](QWidget* widget) { return widget->mapTo(window, QPoint()).x(); };
    clickAsUser(window->findChild<QPushButton*>(QStringLiteral("btn_max")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isMaximized(); }));
    window->setGeometry(100, 120, 1200, 600);
    const auto tabsCentred = [&] { return std::abs(tabsOnWindow().center().x() - window->width() / 2) <= 1; };
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->width() == 1200 && tabsCentred(); }, 5000))
        << tabsOnWindow().center().x() << " in " << window->width();
    saveScreenshot(window->titleBar(), QStringLiteral("template window title bar"));
    // Where the middle has no room, the tabs keep clear of the buttons.
    window->resize(760, 600);
    const auto nameLeft = [&] {
        const QLabel* name = window->findChild<QLabel*>(QStringLiteral("label_16px_FFFFFF"));
        return name->mapTo(window, QPoint()).x();
    };
    const auto tabsClear
        = [&] { return tabsOnWindow().right() < leftOf(window->reEditButton()) && tabsOnWindow().left() > nameLeft(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->width() == 760 && tabsClear(); }, 5000))
        << tabsOnWindow().left() << ".." << tabsOnWindow().right() << " between " << nameLeft() << " and "
        << leftOf(window->reEditButton());
    saveScreenshot(window->titleBar(), QStringLiteral("template window narrow title bar"));
    window->resize(900, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 900 && tabsClear(); }, 5000));
    const QPoint before = window->pos();
    // Between the name and the tabs.
    const QPoint grip(window->tabContainer()->x() - 20, 20);
    dragAsUser(window->titleBar(), grip, QPoint(40, 30));
    EXPECT_EQ(window->pos(), before + QPoint(40, 30));

    // From the right border, 60 pixels to the right: the edge follows the pointer.
    const int heightBefore = window->height();
    const QPoint border(window->width() - 2, window->height() / 2);
    moveMouseAsUser(window, border);
    EXPECT_EQ(window->cursor().shape(), Qt::SizeHorCursor);
    const int pointerAfter = window->mapToGlobal(border).x() + 60;
    dragAsUser(window, border, QPoint(60, 0));
    EXPECT_EQ(window->frameGeometry().right(), pointerAfter);
    EXPECT_EQ(window->height(), heightBefore);
    saveScreenshot(window.data(), QStringLiteral("template window normal"));
}

TEST_F(CTNTemplateEditWindowTest, SpacePlaysAndPausesTheShownTemplateOnceWhileHeld)
{
    apply();
    CTNPlayerPanel* player = window->editPanel()->templatePlayer();
    ASSERT_FALSE(player->isPlaying());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    window->editPanel()->on_globalMousePressed(&press);
    EXPECT_TRUE(player->isPlaying());
    window->editPanel()->on_globalMousePressed(&held);
    window->editPanel()->on_globalMousePressed(&other);
    EXPECT_TRUE(player->isPlaying());
    window->editPanel()->on_globalMousePressed(&press);
    EXPECT_FALSE(player->isPlaying());
    // A space typed into a caption is only typed. The offscreen platform gives each toast shown
    // the activation (the offline template page's too); the window takes it back once they went.
    ASSERT_TRUE(QTest::qWaitFor([] { return openReminders().isEmpty(); }, 5000));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    auto* captionField
        = window->editPanel()->timelineWidget()->findChild<QTextEdit*>(QStringLiteral("textEdit_template"));
    ASSERT_NE(captionField, nullptr);
    captionField->setFocus();
    window->editPanel()->on_globalMousePressed(&press);
    EXPECT_FALSE(player->isPlaying());
    captionField->clearFocus();
    // On the preview page the hidden template stays still.
    clickAsUser(window->previewTab());
    window->editPanel()->on_globalMousePressed(&press);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(CTNTemplateEditWindowTest, ExportAndReeditAskForEveryFootageFirst)
{
    apply();
    EXPECT_EQ(messageOf(window->exportButton()), QStringLiteral("Please fill every footage slot first."));
    EXPECT_EQ(messageOf(window->reEditButton()), QStringLiteral("Please fill every footage slot first."));
}

// With hardware encoding on an export first asks for a hardware encoder; one that gives up midway
// is followed by a software compile to the same file, and the dialog shows only that end.
TEST_F(CTNTemplateEditWindowTest, TheFilledTemplateExportsThroughTheDialogEvenWhenTheHardwareEncoderFails)
{
    apply();
    fillSlot(75);
    const QString folder = downloads.filePath(QStringLiteral("exports"));
    setHardEncoding(true);
    VxUseTestHardwareEncoders(EVxTestHardwareEncoders::FailingMidway);
    const int failuresBefore = VxFailedHardwareExports();
    QStringList shownStates;
    QString output;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        output
            = exportThroughOpenDialog(*dialog, folder, QStringLiteral("template export finished"), 60000, &shownStates);
    });
    clickAsUser(window->exportButton());
    VxUseTestHardwareEncoders(EVxTestHardwareEncoders::System);
    EXPECT_EQ(VxFailedHardwareExports() - failuresBefore, 1);
    EXPECT_FALSE(shownStates.contains(QStringLiteral("Failed"))) << shownStates.join(',').toStdString();
    const QMap<QString, QString> probed = probeVideoFile(output);
    EXPECT_EQ(probed.value(QStringLiteral("codec_name")), QStringLiteral("h264"));
    // The template's two slots: the filled one of 2 s and the fixed picture of 1 s.
    EXPECT_NEAR(probed.value(QStringLiteral("duration")).toDouble(), 3.0, 0.1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

// The engine's end of a compile the user stopped is shown as cancelled, not as finished.
TEST_F(CTNTemplateEditWindowTest, ACancelledCompileIsShownAsCancelled)
{
    apply();
    fillSlot(75);
    QString shown;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_Path"))
            ->setText(downloads.filePath(QStringLiteral("x")));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_Export")));
        bridge()->stop(0);
        // From a thread of the engine's, as its notices come.
        std::thread engine([this] { window->onCompileCompleted(nullptr, true, 1, CVxString(), 0); });
        engine.join();
        auto* info = dialog->findChild<QLabel*>(QStringLiteral("label_info"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return info->text() == QStringLiteral("Cancelled"); }, 10000))
            << info->text().toStdString();
        shown = info->text();
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_closeDlg")));
    });
    clickAsUser(window->exportButton());
    EXPECT_EQ(shown, QStringLiteral("Cancelled"));
}

// The template's placeholder under a slot is a silent picture: the user's video put there plays
// at the slot's volume, full in a template that gives none, and the slot says so.
TEST_F(CTNTemplateEditWindowTest, AFilledSlotPlaysTheUsersClipAtItsOwnVolume)
{
    apply();
    fillSlot(75);
    CTNTemplateTimeLineWidget* slotsWidget = window->editPanel()->timelineWidget();
    QList<CTNTemplateClipHolderItem*> tiles = slotsWidget->findChildren<CTNTemplateClipHolderItem*>();
    const auto filled
        = std::find_if(tiles.begin(), tiles.end(), [](auto* tile) { return tile->isFilled() && !tile->isLocked(); });
    ASSERT_NE(filled, tiles.end());
    ASSERT_NE((*filled)->clipInfo(), nullptr);
    EXPECT_FLOAT_EQ((*filled)->clipInfo()->getVolumeGain(), 1.0f);
    // Still selected, as no other slot is left to fill, and chosen again.
    auto* volume = slotsWidget->findChild<QSpinBox*>(QStringLiteral("spinBox_volum"));
    EXPECT_EQ(slotsWidget->currentItem(), *filled);
    EXPECT_TRUE(volume->isEnabled());
    EXPECT_EQ(volume->value(), 100);
    clickAsUser(*filled);
    EXPECT_EQ(volume->value(), 100);
}

// The fills live only in the window: closing it over them asks first, and only a yes sends the user
// home. Without a fill it closes at once.
TEST_F(CTNTemplateEditWindowTest, ClosingOverFilledSlotsAsksBeforeTheFillsAreLost)
{
    QSignalSpy home(window.data(), &CTNTemplateEditWindow::backHomeWindow);
    apply();
    fillSlot(75);
    auto* close = window->findChild<QPushButton*>(QStringLiteral("btn_close"));
    ASSERT_NE(close, nullptr);
    QString asked;
    answerNextModal([&](QWidget* question) {
        asked = question->findChild<QLabel*>(QStringLiteral("label_14px"))->text();
        saveScreenshot(question, QStringLiteral("give up the fills"));
        clickAsUser(question->findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
    });
    clickAsUser(close);
    EXPECT_EQ(asked, QStringLiteral("Give up the template you are filling?"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(home.count(), 0);
    EXPECT_TRUE(window->editPanel()->allFootagesFilled()) << "the fills went";

    answerNextModal(
        [](QWidget* question) { clickAsUser(question->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
    clickAsUser(close);
    EXPECT_EQ(home.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window; }, 5000));
}

TEST_F(CTNTemplateEditWindowTest, AnEmptyTemplateClosesWithoutAQuestion)
{
    QSignalSpy home(window.data(), &CTNTemplateEditWindow::backHomeWindow);
    apply();
    clickAsUser(window->findChild<QPushButton*>(QStringLiteral("btn_close")));
    EXPECT_EQ(home.count(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CTNTemplateEditWindowTest, AReeditedTemplateBecomesADraftForTheMainWindow)
{
    apply();
    fillSlot(75);
    QSignalSpy reedit(window.data(), &CTNTemplateEditWindow::openReeditWindow);
    clickAsUser(window->reEditButton());
    ASSERT_EQ(reedit.count(), 1);
    const QString draftId = reedit.first().first().toString();
    EXPECT_FALSE(draftId.isEmpty());
    EXPECT_FALSE(window->isVisible());
    const QString folder = draftFolder(draftId);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/project.xml"))) << folder.toStdString();
    // Its index entry says what every draft's says: its ratio and when it was made.
    QFile index(CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/draftInfo.json"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QList<STNDraftInfo> drafts = readDraftIndex(index.readAll());
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(drafts[0].id, draftId);
    EXPECT_EQ(drafts[0].defaultRatio, QStringLiteral("16v9"));
    EXPECT_GT(drafts[0].creatTime, 0);
}

// A sounding clip of 25 frames a second, its tone at a quarter of full scale.
bool writeSoundingClip(const QString& path, int frames)
{
    STestVideoSpec media;
    media.width = 320;
    media.height = 180;
    media.frameCount = frames;
    media.paint = VxPaintTestQuarters;
    media.withAudio = true;
    return VxWriteTestVideo(path.toStdString(), media);
}

// A template's slot and its fixed footage each sound at the volume the template gives them: the
// fixed clip's own sound at 0.6 and the user's clip put in the slot at 0.5, as its volume box
// says; in the export, and in the draft a re-edit makes of the filled template.
TEST_F(CTNTemplateEditWindowTest, EveryClipOfATemplateSoundsAtTheVolumeTheTemplateGivesIt)
{
    const QString tone = downloads.filePath(QStringLiteral("tone.mp4"));
    ASSERT_TRUE(writeSoundingClip(tone, 50));
    QFile toneFile(tone);
    ASSERT_TRUE(toneFile.open(QIODevice::ReadOnly));
    const QByteArray toneBytes = toneFile.readAll();
    const QString id = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-00000000A0D1");
    const std::string xml
        = "<template><timeline width='640' height='360' fps='25/1'><videoTracks><videoTrack><videos>"
          "<video source='slot' inPoint='0' outPoint='2000000' trimIn='0' trimOut='2000000' volume='0.5'/>"
          "<video source='tone' inPoint='2000000' outPoint='4000000' trimIn='0' trimOut='2000000' volume='0.6'/>"
          "</videos></videoTrack></videoTracks></timeline><footages><footage id='slot' name='slot.mp4'/>"
          "<footage id='tone' name='tone.mp4' canReplace='false'/></footages></template>";
    const QString package = writePackage(downloads.path(), id, VxAssetTypeTemplate, "",
        { { "template.xml", xml }, { "tone.mp4", toneBytes.toStdString() } });
    ASSERT_EQ(installTemplateAndWait(*bridge(), package), id);
    apply(id);
    CTNTemplateTimeLineWidget* slotsWidget = window->editPanel()->timelineWidget();
    const QList<CTNTemplateClipHolderItem*> tiles = slotsWidget->findChildren<CTNTemplateClipHolderItem*>();
    const auto fixed = std::find_if(tiles.begin(), tiles.end(), [](auto* tile) { return tile->isLocked(); });
    ASSERT_NE(fixed, tiles.end());
    ASSERT_NE((*fixed)->clipInfo(), nullptr);
    EXPECT_FLOAT_EQ((*fixed)->clipInfo()->getVolumeGain(), 0.6f) << "the fixed footage plays its own sound";

    const QString user = downloads.filePath(QStringLiteral("user.mp4"));
    ASSERT_TRUE(writeSoundingClip(user, 50));
    fillSlotWith(user, 50);
    const auto filled = std::find_if(tiles.begin(), tiles.end(), [](auto* tile) { return tile->isFilled(); });
    ASSERT_NE(filled, tiles.end());
    EXPECT_FLOAT_EQ((*filled)->clipInfo()->getVolumeGain(), 0.5f);
    EXPECT_EQ(slotsWidget->findChild<QSpinBox*>(QStringLiteral("spinBox_volum"))->value(), 50);

    const QString folder = downloads.filePath(QStringLiteral("exports"));
    QString output;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        output = exportThroughOpenDialog(*dialog, folder, QStringLiteral("template volumes exported"), 60000);
    });
    clickAsUser(window->exportButton());
    ASSERT_FALSE(output.isEmpty());
    const double source = meanVolumeDb(tone, 0.3, 1.4);
    ASSERT_GT(source, -30) << "the tone sounds";
    EXPECT_NEAR(meanVolumeDb(output, 2.3, 1.4), source + 20 * std::log10(0.6), 1.5) << "the fixed footage";
    EXPECT_NEAR(meanVolumeDb(output, 0.3, 1.4), meanVolumeDb(user, 0.3, 1.4) + 20 * std::log10(0.5), 1.5)
        << "the user's clip in the slot";

    QSignalSpy reedit(window.data(), &CTNTemplateEditWindow::openReeditWindow);
    clickAsUser(window->reEditButton());
    ASSERT_EQ(reedit.count(), 1);
    QFile project(draftFolder(reedit.first().first().toString()) + QStringLiteral("/project.xml"));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    QStringList volumes;
    QXmlStreamReader reader(&project);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.hasAttribute(QStringLiteral("volume"))
            && attributes.value(QStringLiteral("path")).endsWith(QStringLiteral(".mp4")))
            volumes << attributes.value(QStringLiteral("volume")).toString();
    }
    EXPECT_EQ(volumes, QStringList({ QStringLiteral("0.5"), QStringLiteral("0.6") })) << "the draft keeps them";
}

} // namespace

namespace {

QStringList* capturedDebugLines = nullptr;

void captureDebugLine(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg && capturedDebugLines)
        capturedDebugLines->append(text);
}

class TemplateWindowFontsTest : public BridgeTest {
protected:
    void TearDown() override
    {
        captionFontMap().clear();
        BridgeTest::TearDown();
    }
};

} // namespace

// Templates name the program's own fonts by family: the window registers every listed file with
// the text engine as it opens, and says which family each one gave.
TEST_F(TemplateWindowFontsTest, TheWindowRegistersTheBuiltInFontsAsItOpens)
{
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(QFile::exists(dejaVu)) << "fonts-dejavu-core";
    captionFontMap() = { { QStringLiteral("Deja"), dejaVu }, { QStringLiteral("Unlisted"), QString() } };
    QStringList lines;
    capturedDebugLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(captureDebugLine);
    QPointer<CTNTemplateEditWindow> window = new CTNTemplateEditWindow;
    qInstallMessageHandler(previous);
    capturedDebugLines = nullptr;
    EXPECT_EQ(lines.filter(QStringLiteral("register font:")),
        QStringList { QStringLiteral("register font: \"DejaVu Sans\"") });
    window->close();
    delete window.data();
}
