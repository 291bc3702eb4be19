// A draft switched through its aspect ratios one after another, through the program's entry
// function: 16:9, 9:16, 4:3, 1:1 and back to 16:9. Whatever came before, each ratio gives its own
// shape (the size a fresh draft gets for it) in the monitor, in the document the draft saves for
// it and in the export; the reopened draft keeps every one of them. A round mask and a caption made
// in 16:9 keep their shape, size and place on the picture in 9:16, in the monitor and the export.
#include "CTNBaseItem.h"
#include "CTNBrowserPanel.h"
#include "CTNCaptionEditPanel.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsItem.h"
#include "CTNGraphicsMaskItem.h"
#include "CTNIconItem.h"
#include "CTNIconToolBtn.h"
#include "CTNIntSlider.h"
#include "CTNItemAction.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNPageCaption.h"
#include "CTNPlayerPanel.h"
#include "CTNRaioComboBox.h"
#include "CTNSDKCommonInterface.h"
#include "CTNSpinBox.h"
#include "CTNTemplateExportDialog.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTitlePushBtn.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "TNDisplayPointer.h"
#include "TNEditorSteps.h"
#include "TNModalAnswer.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNTitleButtons.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The imported clip's own shape, which every ratio's frame fits; a fresh draft of it is 1280x720.
const QSize kClipShape(1280, 720);

struct SRatioStep {
    const char* text;
    int row;
    const char* name;
    QSize size;
};

QSize mainTimelineSize()
{
    QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
    return main ? QSize(int(main->getVideoResolution().width), int(main->getVideoResolution().height)) : QSize();
}

// The size a project document gives its timeline; invalid without one.
QSize documentSize(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.hasAttribute(QStringLiteral("resWidth")))
            return QSize(attributes.value(QStringLiteral("resWidth")).toInt(),
                attributes.value(QStringLiteral("resHeight")).toInt());
    }
    return QSize();
}

// The document the draft has saved for the ratio.
QSize savedSize(const char* ratio)
{
    const QString name = QString::fromLatin1(ratio) == QStringLiteral("16v9")
        ? QStringLiteral("project.xml")
        : QStringLiteral("project_%1.xml").arg(QLatin1String(ratio));
    const QString draft
        = QDir(CTNSDKCommonInterface::getProjectsDir()).filePath(CTNEngineManager::instance()->getDraftId());
    QFile file(QDir(draft).filePath(name));
    return file.open(QIODevice::ReadOnly) ? documentSize(file.readAll()) : QSize();
}

QSize exportedSize(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height", "-of", "csv=p=0", path });
    if (!probe.waitForFinished(30000))
        return QSize();
    const QStringList sides = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().split(QLatin1Char(','));
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

// A row of the open list as the screen shows it, once drawn: light text on the panels' dark ground.
void expectReadableRow(CTNItemAction* row)
{
    int ground = 0;
    int lightest = 0;
    const auto readable = [&] {
        const QPoint at = row->mapToGlobal(QPoint(0, 0));
        const QImage shown = row->screen()->grabWindow(0, at.x(), at.y(), row->width(), row->height()).toImage();
        ground = qGray(shown.pixel(2, 2));
        lightest = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                lightest = std::max(lightest, qGray(shown.pixel(x, y)));
        return ground < 96 && lightest - ground > 100;
    };
    EXPECT_TRUE(QTest::qWaitFor(readable, 5000))
        << "the row's text (grey " << lightest << ") on the list's dark ground (grey " << ground << ")";
}

void chooseRatio(CTNMainEditWindow* editor, const SRatioStep& step, const QString& shot)
{
    CTNRaioComboBox* box = editor->playerPanel()->ratioBox();
    ASSERT_TRUE(focusWindowAsWindowManager(box));
    // The press opens the list and waits in it until a row is clicked.
    bool listShown = false;
    QTimer::singleShot(0, box, [&] {
        listShown = QTest::qWaitFor([&] { return box->menu()->isVisible(); }, 5000);
        if (!listShown)
            return;
        saveScreenshot(screenWith({ editor, box->menu() }), shot + QStringLiteral("-list"));
        expectReadableRow(box->row(step.row));
        clickAsUser(box->row(step.row));
    });
    clickAsUser(box);
    ASSERT_TRUE(listShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->menu()->isVisible(); }, 5000));
}

// The monitor shows the clip fitted into a frame of the ratio's shape.
bool monitorShowsFrame(CTNMainEditWindow* editor, QSize frame)
{
    QImage shown;
    const bool fitted = QTest::qWaitFor(
        [&] {
            shown = monitorPicture(editor);
            const QSize difference = fittedSize(shown, kClipShape, frame) - pictureBox(shown).size();
            return std::abs(difference.width()) <= 3 && std::abs(difference.height()) <= 3;
        },
        10000);
    if (!fitted)
        ADD_FAILURE() << "the monitor shows a picture of " << pictureBox(shown).width() << "x"
                      << pictureBox(shown).height() << ", not the clip fitted into " << frame.width() << "x"
                      << frame.height() << ": "
                      << saveScreenshot(shown, QStringLiteral("monitor-unfitted")).toStdString();
    return fitted;
}

// Nothing picked (a click above the rows, which moves the needle): no frame of an item lies over
// the monitor's picture.
void unpickAll(CTNMainEditWindow* editor)
{
    CTNTrackListWidget* rows = editor->timelineWidget()->trackListWidget();
    clickAsUser(rows->viewport(), QPoint(rows->viewport()->width() / 2, 10));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            CTNGraphicsItem* item = editor->playerPanel()->graphicsItem();
            return !item || !item->isVisible();
        },
        5000));
}

void switchRatiosInOneDraft()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    STestVideoSpec media;
    media.width = kClipShape.width();
    media.height = kClipShape.height();
    media.frameCount = 25;
    const QString clip = QDir(folder).filePath(QStringLiteral("wide.mp4"));
    ASSERT_TRUE(VxWriteTestVideo(clip.toStdString(), media));
    ASSERT_TRUE(importAsUser(editor, folder, { "wide.mp4" }, QStringLiteral("01-import-dialog")));
    ASSERT_TRUE(dropAtMainRowEnd(editor, clip));
    // The monitor shows the picture alone, without a picked clip's frame over it.
    ASSERT_NO_FATAL_FAILURE(unpickAll(editor));

    const SRatioStep wide { "16:9", 1, "16v9", QSize(1280, 720) };
    const SRatioStep steps[] = {
        { "9:16", 5, "9v16", QSize(720, 1280) },
        { "4:3", 2, "4v3", QSize(960, 720) },
        { "1:1", 3, "1v1", QSize(720, 720) },
        wide,
    };
    ASSERT_TRUE(restPointerOnPlayer(editor));
    CTNRaioComboBox* box = editor->playerPanel()->ratioBox();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text() == QLatin1String(wide.text); }, 5000));
    ASSERT_TRUE(monitorShowsFrame(editor, wide.size));
    int shot = 2;
    const auto numbered = [&](const char* what) {
        return QStringLiteral("%1-%2").arg(shot++, 2, 10, QLatin1Char('0')).arg(QLatin1String(what));
    };
    for (const SRatioStep& step : steps) {
        SCOPED_TRACE(step.text);
        const QString name = numbered(step.name);
        chooseRatio(editor, step, name);
        EXPECT_EQ(box->text(), QLatin1String(step.text));
        EXPECT_EQ(mainTimelineSize(), step.size);
        EXPECT_TRUE(monitorShowsFrame(editor, step.size));
        saveScreenshot(editor, name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return savedSize(step.name) == step.size; }, 10000))
            << "the draft saves the ratio at its size, not " << savedSize(step.name).width() << "x"
            << savedSize(step.name).height();
        const QString exported = exportThroughDialog(editor, 1, name + QStringLiteral("-export"));
        EXPECT_EQ(exportedSize(exported), step.size) << exported.toStdString();
        // The next export takes the draft's name again, which would ask to overwrite this one.
        QFile::remove(exported);
    }

    editor = reopenTheDraftFromHome(editor, numbered("home"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(restPointerOnPlayer(editor));
    box = editor->playerPanel()->ratioBox();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->text() == QLatin1String(wide.text); }, 20000));
    EXPECT_TRUE(monitorShowsFrame(editor, wide.size));
    const auto& saved = CTNEngineManager::instance()->getRatioTimelineData();
    for (const SRatioStep& step : steps) {
        SCOPED_TRACE(step.text);
        ASSERT_TRUE(saved.contains(QLatin1String(step.name)));
        EXPECT_EQ(documentSize(saved.value(QLatin1String(step.name)).projectXml), step.size);
        EXPECT_TRUE(box->row(step.row)->exists()) << "the list marks the ratio saved";
    }
    saveScreenshot(editor, numbered("reopened"));
}

TEST(TarneloRatioSwitchTest, EveryRatioOfOneDraftHasItsOwnShape)
{
    EXPECT_EQ(runProgramSession(switchRatiosInOneDraft), 0);
}

// What a picture of the white clip under its round mask, black around it, and the white caption
// above it show: the circle's box (the lit rows and columns around the picture's centre) and the
// box of what is lit above the circle.
struct SMaskAndCaption {
    QRect circle;
    QRect caption;
};

SMaskAndCaption maskAndCaptionIn(const QImage& picture)
{
    const auto lit = [&](int x, int y) { return qGray(picture.pixel(x, y)) > 128; };
    SMaskAndCaption found;
    const QPoint centre = picture.rect().center();
    for (int y = centre.y(); y >= 0 && lit(centre.x(), y); --y)
        found.circle |= QRect(centre.x(), y, 1, 1);
    for (int y = centre.y(); y < picture.height() && lit(centre.x(), y); ++y)
        found.circle |= QRect(centre.x(), y, 1, 1);
    for (int x = centre.x(); x >= 0 && lit(x, centre.y()); --x)
        found.circle |= QRect(x, centre.y(), 1, 1);
    for (int x = centre.x(); x < picture.width() && lit(x, centre.y()); ++x)
        found.circle |= QRect(x, centre.y(), 1, 1);
    for (int y = 0; y < found.circle.top() - 2; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (lit(x, y))
                found.caption |= QRect(x, y, 1, 1);
    return found;
}

// The frame of the exported file at the time.
QImage exportedFrame(const QString& path, double seconds = 0.5)
{
    const QString picture = path + QStringLiteral("-%1s.png").arg(seconds);
    if (!runFfmpeg({ "-ss", QString::number(seconds), "-i", path, "-frames:v", "1", picture }))
        return QImage();
    return QImage(picture);
}

CTNVideoClip* maskedClip()
{
    QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
    CTNVideoTrack* track = main ? main->getVideoTrackByIndex(1) : nullptr;
    return track ? qobject_cast<CTNVideoClip*>(track->getClipByIndex(0)) : nullptr;
}

// The clip's Frame > Mask page, opened as a user opens it with the clip picked.
void openTheMaskPage(CTNMainEditWindow* editor)
{
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* mainRow = list->mainTrackWidget();
    const CTNClipData* clip = mainRow->getClipDataByIndex(0);
    ASSERT_TRUE(clip);
    // Off the needle, which a click there would take.
    const int x = CTNTimelineWidgetManager::getInstance()->timeToRowX(clip->inPoint + clip->length() / 4);
    clickAsUser(list->viewport(), mainRow->mapTo(list->viewport(), QPoint(x, mainRow->height() / 2)));
    CTNClipEditPanel* page = editor->editPanel()->clipEditPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isVisible(); }, 5000));
    QToolButton* frameTab = clipPanelTab(page, "Frame");
    ASSERT_TRUE(frameTab);
    clickAsUser(frameTab);
    auto* maskTab = page->findChild<QPushButton*>(QStringLiteral("btn_FrameMask"));
    ASSERT_TRUE(maskTab);
    clickAsUser(maskTab);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->findChild<QWidget*>(QStringLiteral("listWidget_Mask"))->isVisible(); }, 5000));
}

// The ruler clicked at the time, the pointer then moved onto the player's title.
void showTheNeedleAt(CTNMainEditWindow* editor, std::int64_t ms)
{
    auto* ruler = editor->timelineWidget()->findChild<CTNTimeLineRuler*>(QStringLiteral("ruler"));
    ASSERT_TRUE(ruler);
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    const QPoint onRow
        = list->mainTrackWidget()->mapToGlobal(QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(ms), 0));
    clickAsUser(ruler, QPoint(ruler->mapFromGlobal(onRow).x(), ruler->height() / 2));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::abs(editor->timelineWidget()->needleTime() / 1000 - ms) < 100; }, 5000));
    ASSERT_TRUE(restPointerOnPlayer(editor));
    QTest::qWait(500);
}

QDoubleSpinBox* featherBox(CTNMainEditWindow* editor)
{
    QWidget* slider = editor->editPanel()->clipEditPanel()->findChild<QWidget*>(QStringLiteral("slider_eclosion_mask"));
    return slider ? slider->findChild<QDoubleSpinBox*>() : nullptr;
}

// The default caption dragged from the browser's Caption tab to just above the main row at the
// time, as a user adds it: it is added there and picked, its page shown.
void dragTheDefaultCaptionTo(CTNMainEditWindow* editor, std::int64_t ms)
{
    CTNBrowserPanel* browser = editor->browserPanel();
    clickAsUser(browser->tabButton(QStringLiteral("Caption")));
    auto* captions = browser->findChild<CTNPageCaption*>();
    ASSERT_TRUE(captions);
    ASSERT_TRUE(QTest::qWaitFor([&] { return captions->defaultCaptionTile()->isVisible(); }, 5000));
    CTNTrackWidget* mainRow = editor->timelineWidget()->trackListWidget()->mainTrackWidget();
    QTimer::singleShot(60000, [] { QDrag::cancel(); });
    CTNIconItem* tile = captions->defaultCaptionTile();
    const QPoint aboveTheClip
        = mainRow->mapToGlobal(QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(ms), -12));
    ASSERT_TRUE(dragOnDisplay(tile->mapToGlobal(tile->rect().center()), aboveTheClip));
    const auto captionThere = [ms] {
        QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
        QList<CTNTimelineCaption*> found;
        if (main)
            main->getCaptionByPosition(ms * 1000 + 1000, found);
        return !found.isEmpty();
    };
    ASSERT_TRUE(QTest::qWaitFor(captionThere, 5000)) << "the caption is added at " << ms << " ms";
    CTNCaptionEditPanel* captionPage = editor->editPanel()->captionEditPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return captionPage->isVisible(); }, 5000)) << "the new caption is picked";
}

// A new project with a 1280 x 720 clip of the colour (an ffmpeg colour name) and length, imported
// and dropped on the main row as a user does; null after the test's failure.
QPointer<CTNMainEditWindow> newDraftOfOneColour(const char* colour, int seconds)
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    if (!editor)
        return nullptr;
    const QString name = QStringLiteral("%1.mp4").arg(QLatin1String(colour));
    const QString clip = QDir(userClipsFolder()).filePath(name);
    const QString source
        = QStringLiteral("color=c=%1:size=1280x720:rate=25:duration=%2").arg(QLatin1String(colour)).arg(seconds);
    if (!runFfmpeg(
            { "-f", "lavfi", "-i", source, "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", clip })
        || !importAsUser(editor, userClipsFolder(), { name }, QStringLiteral("01-import-dialog"))
        || !dropAtMainRowEnd(editor, clip))
        return nullptr;
    return editor;
}

// A white 16:9 clip under a round mask of feather 20, and the caption
// "Styled Tarnelo" in bold at Pos Y 300 above it, made in 16:9 as a user makes them. In 9:16 the
// monitor and the export show a circle, a quarter of the picture's width across, and the whole
// caption over the same place of the picture; the mask page still reads feather 20, in the copy
// made from the master and in the copy read back from the draft.
void maskAndCaptionInTheRatios()
{
    QPointer<CTNMainEditWindow> editor = newDraftOfOneColour("white", 2);
    ASSERT_TRUE(editor);

    // ---- The default caption dragged above the main row, written, made bold and moved up ----
    ASSERT_NO_FATAL_FAILURE(dragTheDefaultCaptionTo(editor, 200));
    QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
    CTNCaptionEditPanel* captionPage = editor->editPanel()->captionEditPanel();
    // Its place is typed with the needle on it.
    showTheNeedleAt(editor, 1000);
    auto* text = captionPage->findChild<QTextEdit*>(QStringLiteral("captionEdit"));
    ASSERT_TRUE(text);
    clickAsUser(text->viewport());
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral("Styled Tarnelo"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main->getFirstCaption()->getText() == QLatin1String("Styled Tarnelo"); }, 5000));
    clickAsUser(captionPage->findChild<QPushButton*>(QStringLiteral("btnBold")));
    typeNumberAsUser(captionPage->findChild<QAbstractSpinBox*>(QStringLiteral("spinbox_Y")), QStringLiteral("300"));
    ASSERT_TRUE(main->getFirstCaption()->isBold());

    // ---- Frame > Mask > Round on the clip, feather 20 ----
    openTheMaskPage(editor);
    CTNClipEditPanel* clipPage = editor->editPanel()->clipEditPanel();
    CTNBaseItem* round = nullptr;
    for (CTNBaseItem* item :
        clipPage->findChild<QWidget*>(QStringLiteral("listWidget_Mask"))->findChildren<CTNBaseItem*>())
        if (item->property("mask").toInt() == CTNGraphicsMaskItem::Ellipse)
            round = item;
    ASSERT_TRUE(round);
    clickAsUser(round);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CTNEngineManager::getUserMaskFilter(maskedClip()) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return featherBox(editor) && featherBox(editor)->isVisible(); }, 5000));
    typeNumberAsUser(featherBox(editor), QStringLiteral("20"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return CTNEngineManager::getUserMaskFilter(maskedClip())->getFloatVal("Feather Width") == 200; }, 5000));
    showTheNeedleAt(editor, 1000);
    saveScreenshot(editor, QStringLiteral("02-16v9-round-mask-and-caption"));
    const QString wideExport = exportThroughDialog(editor, 1, QStringLiteral("03-16v9-export"));
    const SMaskAndCaption wide = maskAndCaptionIn(exportedFrame(wideExport));
    QFile::remove(wideExport);
    ASSERT_GT(wide.circle.width(), 200);
    ASSERT_FALSE(wide.caption.isEmpty());

    // ---- 9:16, made from the master ----
    const SRatioStep tall { "9:16", 5, "9v16", QSize(720, 1280) };
    const auto checkTall = [&](const QString& shot) {
        SCOPED_TRACE(shot.toStdString());
        openTheMaskPage(editor);
        ASSERT_TRUE(featherBox(editor));
        EXPECT_DOUBLE_EQ(featherBox(editor)->value(), 20) << "the feather typed in 16:9";
        showTheNeedleAt(editor, 1000);
        saveScreenshot(editor, shot);
        // Nothing picked, so that no mask item lies over the picture.
        ASSERT_NO_FATAL_FAILURE(unpickAll(editor));
        showTheNeedleAt(editor, 1000);
        const QImage monitor = monitorPicture(editor);
        const QSize frameShown = fittedSize(monitor, tall.size, tall.size);
        const QRect shown(
            QPoint((monitor.width() - frameShown.width()) / 2, (monitor.height() - frameShown.height()) / 2),
            frameShown);
        const SMaskAndCaption onMonitor = maskAndCaptionIn(monitor.copy(shown));
        saveScreenshot(monitor.copy(shown), shot + QStringLiteral("-monitor"));
        const QString exported = exportThroughDialog(editor, 1, shot + QStringLiteral("-export"));
        const QImage frame = exportedFrame(exported);
        QFile::remove(exported);
        ASSERT_EQ(frame.size(), tall.size);
        const SMaskAndCaption inFile = maskAndCaptionIn(frame);
        // The 16:9 picture fitted into 720 x 1280: 0.5625 of its size, the circle as round.
        EXPECT_NEAR(inFile.circle.width(), 0.5625 * wide.circle.width(), 4);
        EXPECT_NEAR(inFile.circle.height(), 0.5625 * wide.circle.height(), 4) << "a circle stays a circle";
        EXPECT_NEAR(inFile.caption.width(), 0.5625 * wide.caption.width(), 6) << "the caption keeps its size";
        EXPECT_GT(inFile.caption.left(), 0) << "the caption is whole";
        EXPECT_LT(inFile.caption.right(), frame.width() - 1) << "the caption is whole";
        EXPECT_NEAR(inFile.caption.center().y() - frame.height() / 2.0, 0.5625 * (wide.caption.center().y() - 360.0), 4)
            << "and over the same place of the picture";
        EXPECT_NEAR(
            double(onMonitor.circle.width()) / shown.width(), double(inFile.circle.width()) / frame.width(), 0.02)
            << "the monitor and the export show the same mask";
        EXPECT_NEAR(
            double(onMonitor.circle.height()) / shown.height(), double(inFile.circle.height()) / frame.height(), 0.02);
    };
    chooseRatio(editor, tall, QStringLiteral("04-9v16"));
    checkTall(QStringLiteral("05-9v16-made"));

    // ---- Back to 16:9 and to 9:16 again: the copy now comes from the draft ----
    const SRatioStep wideStep { "16:9", 1, "16v9", QSize(1280, 720) };
    chooseRatio(editor, wideStep, QStringLiteral("06-16v9"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainTimelineSize() == wideStep.size; }, 10000));
    chooseRatio(editor, tall, QStringLiteral("07-9v16"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainTimelineSize() == tall.size; }, 10000));
    checkTall(QStringLiteral("08-9v16-read-back"));
}

TEST(TarneloRatioSwitchTest, AMaskAndACaptionKeepTheirShapeAndPlaceInTheOtherRatio)
{
    EXPECT_EQ(runProgramSession(maskAndCaptionInTheRatios), 0);
}

// What is lit in a picture of the dark clip: the caption's box.
QRect litBox(const QImage& picture)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The monitor's frame of a timeline of that size, as the screen shows it at the needle.
QImage monitorFrame(CTNMainEditWindow* editor, QSize frame)
{
    const QImage monitor = monitorPicture(editor);
    const QSize shown = fittedSize(monitor, frame, frame);
    return monitor.copy(
        QRect(QPoint((monitor.width() - shown.width()) / 2, (monitor.height() - shown.height()) / 2), shown));
}

// A dark 16:9 clip with the default caption over its start, made in 16:9; the draft switched to
// 9:16, and the default caption dragged in again, later on. The caption made in 9:16 is whole, as
// large and at the same place as the one made in 16:9 and taken into 9:16 by the switch: in the
// monitor and in the export.
void aNewCaptionInTheTallRatio()
{
    QPointer<CTNMainEditWindow> editor = newDraftOfOneColour("0x203048", 8);
    ASSERT_TRUE(editor);
    ASSERT_NO_FATAL_FAILURE(dragTheDefaultCaptionTo(editor, 200));
    ASSERT_NO_FATAL_FAILURE(unpickAll(editor));
    showTheNeedleAt(editor, 1000);
    saveScreenshot(editor, QStringLiteral("02-16v9-caption-made"));
    const QRect wide = litBox(monitorFrame(editor, QSize(1280, 720)));
    ASSERT_GT(wide.width(), 50) << "the 16:9 caption shows";

    const SRatioStep tall { "9:16", 5, "9v16", QSize(720, 1280) };
    chooseRatio(editor, tall, QStringLiteral("03-9v16"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainTimelineSize() == tall.size; }, 10000));
    ASSERT_NO_FATAL_FAILURE(dragTheDefaultCaptionTo(editor, 4000));
    ASSERT_NO_FATAL_FAILURE(unpickAll(editor));
    showTheNeedleAt(editor, 5000);
    saveScreenshot(editor, QStringLiteral("04-9v16-caption-made"));
    const QImage madeOnMonitor = monitorFrame(editor, tall.size);
    saveScreenshot(madeOnMonitor, QStringLiteral("04-9v16-caption-made-monitor"));
    showTheNeedleAt(editor, 1000);
    const QImage switchedOnMonitor = monitorFrame(editor, tall.size);
    saveScreenshot(switchedOnMonitor, QStringLiteral("05-9v16-caption-switched-monitor"));
    const QRect made = litBox(madeOnMonitor);
    const QRect switched = litBox(switchedOnMonitor);
    EXPECT_NEAR(made.width(), switched.width(), 3) << "as large as the one made in 16:9, on the monitor";
    EXPECT_NEAR(made.center().y(), switched.center().y(), 3);
    EXPECT_GT(made.left(), 0) << "whole on the monitor";
    EXPECT_LT(made.right(), madeOnMonitor.width() - 1) << "whole on the monitor";

    const QString exported = exportThroughDialog(editor, 1, QStringLiteral("06-9v16-export"));
    const QRect madeInFile = litBox(exportedFrame(exported, 5));
    const QRect switchedInFile = litBox(exportedFrame(exported, 1));
    QFile::remove(exported);
    ASSERT_GT(switchedInFile.width(), 50);
    EXPECT_NEAR(madeInFile.width(), switchedInFile.width(), 4) << "as large as the one made in 16:9, in the file";
    EXPECT_NEAR(madeInFile.height(), switchedInFile.height(), 4);
    EXPECT_NEAR(madeInFile.center().x(), switchedInFile.center().x(), 3);
    EXPECT_NEAR(madeInFile.center().y(), switchedInFile.center().y(), 3);
    EXPECT_GT(madeInFile.left(), 0) << "whole in the file";
    EXPECT_LT(madeInFile.right(), tall.size.width() - 1) << "whole in the file";
    EXPECT_NEAR(double(made.width()) / madeOnMonitor.width(), double(madeInFile.width()) / tall.size.width(), 0.02)
        << "the monitor shows what the file holds";
}

TEST(TarneloRatioSwitchTest, ACaptionMadeIn9by16IsAsLargeAsOneMadeIn16by9AndSwitched)
{
    EXPECT_EQ(runProgramSession(aNewCaptionInTheTallRatio), 0);
}

// The red of the picture in picture, on the dark clip under it.
QRect redBox(const QImage& picture)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qRed(pixel) > 160 && qGreen(pixel) < 90 && qBlue(pixel) < 90)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// A dark 16:9 clip and over it, on a row of its own, a red 16:9 clip at a zoom of 0.35 placed
// right of the centre (X 381), made in 16:9 as a user makes them. In 9:16 the monitor and the
// export show the whole red picture, 0.5625 times as large and at the same place of the 16:9 picture
// fitted into the frame, and the clip page reads the place the clip now has. The 16:9 draft grown
// afterwards and copied into 9:16 again shows it there as before.
void aPictureInPictureInTheTallRatio()
{
    QPointer<CTNMainEditWindow> editor = newDraftOfOneColour("0x203048", 3);
    ASSERT_TRUE(editor);
    const QString red = QDir(userClipsFolder()).filePath(QStringLiteral("red.mp4"));
    ASSERT_TRUE(runFfmpeg({ "-f", "lavfi", "-i", "color=c=red:size=1280x720:rate=25:duration=3", "-c:v", "libx264",
        "-preset", "veryfast", "-pix_fmt", "yuv420p", red }));
    ASSERT_TRUE(importAsUser(editor, userClipsFolder(), { "red.mp4" }, QStringLiteral("02-import-red")));

    // ---- Dropped above the main row, picked, zoomed and moved on its clip page ----
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* mainRow = list->mainTrackWidget();
    CTNIconItem* tile = mediaTile(editor->browserPanel()->assetPage(), red);
    ASSERT_TRUE(tile);
    QTimer::singleShot(60000, [] { QDrag::cancel(); });
    ASSERT_TRUE(dragOnDisplay(
        tile->mapToGlobal(tile->rect().center()), mainRow->mapToGlobal(QPoint(state->timeToRowX(100), -12))));
    CTNTrackWidget* overlayRow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (CTNTrackWidget* row : list->findChildren<CTNTrackWidget*>())
                if (row->getTrackType() == CTNTrackWidget::kVideoRow && row->getClipCount() == 1)
                    overlayRow = row;
            return overlayRow != nullptr;
        },
        5000))
        << "the red clip dropped above the main row gets a row of its own";
    const CTNClipData* overlay = overlayRow->getClipDataByIndex(0);
    const int middle = state->timeToRowX((overlay->inPoint + overlay->outPoint) / 2);
    clickAsUser(list->viewport(), overlayRow->mapTo(list->viewport(), QPoint(middle, overlayRow->height() / 2)));
    CTNClipEditPanel* clipPage = editor->editPanel()->clipEditPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipPage->isVisible(); }, 5000));
    auto* zoom = clipPage->findChild<QWidget*>(QStringLiteral("slider_zoom"));
    auto* x = clipPage->findChild<CTNSpinBox*>(QStringLiteral("spinbox_X"));
    auto* y = clipPage->findChild<CTNSpinBox*>(QStringLiteral("spinbox_Y"));
    ASSERT_TRUE(zoom && x && y);
    ASSERT_TRUE(QTest::qWaitFor([&] { return zoom->isVisible(); }, 5000));
    showTheNeedleAt(editor, 1000);
    typeNumberAsUser(zoom->findChild<QDoubleSpinBox*>(), QStringLiteral("0.35"));
    typeNumberAsUser(x, QStringLiteral("381"));
    ASSERT_EQ(x->value(), 381);
    ASSERT_NO_FATAL_FAILURE(unpickAll(editor));
    showTheNeedleAt(editor, 1000);
    saveScreenshot(editor, QStringLiteral("03-16v9-picture-in-picture"));
    const QString wideExport = exportThroughDialog(editor, 1, QStringLiteral("04-16v9-export"));
    const QRect wide = redBox(exportedFrame(wideExport, 1));
    QFile::remove(wideExport);
    ASSERT_NEAR(wide.width(), 448, 4) << "0.35 of the 1280 pixels across";
    ASSERT_NEAR(wide.center().x(), 640 + 381, 3);

    // ---- 9:16 ----
    const SRatioStep tall { "9:16", 5, "9v16", QSize(720, 1280) };
    chooseRatio(editor, tall, QStringLiteral("05-9v16"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainTimelineSize() == tall.size; }, 10000));
    showTheNeedleAt(editor, 1000);
    const QImage monitor = monitorFrame(editor, tall.size);
    saveScreenshot(monitor, QStringLiteral("06-9v16-monitor"));
    const QRect onMonitor = redBox(monitor);
    const QString tallExport = exportThroughDialog(editor, 1, QStringLiteral("07-9v16-export"));
    const QImage frame = exportedFrame(tallExport, 1);
    QFile::remove(tallExport);
    ASSERT_EQ(frame.size(), tall.size);
    saveScreenshot(frame, QStringLiteral("07-9v16-exported-frame"));
    const QRect inFile = redBox(frame);
    EXPECT_NEAR(inFile.width(), 0.5625 * wide.width(), 3) << "the whole red picture";
    EXPECT_NEAR(inFile.height(), 0.5625 * wide.height(), 3);
    EXPECT_NEAR(inFile.center().x() - 360.0, 0.5625 * (wide.center().x() - 640.0), 3)
        << "at the same place of the 16:9 picture";
    EXPECT_NEAR(inFile.center().y() - 640.0, 0.5625 * (wide.center().y() - 360.0), 3);
    EXPECT_GT(inFile.left(), 0) << "whole in the file";
    EXPECT_LT(inFile.right(), frame.width() - 1) << "whole in the file";
    EXPECT_NEAR(double(onMonitor.width()) / monitor.width(), double(inFile.width()) / frame.width(), 0.01)
        << "the monitor shows what the file holds";
    EXPECT_NEAR(double(onMonitor.center().x()) / monitor.width(), double(inFile.center().x()) / frame.width(), 0.01);
    EXPECT_LT(onMonitor.right(), monitor.width() - 1) << "whole on the monitor";

    // ---- The clip page reads the clip's new place ----
    clickAsUser(list->viewport(), overlayRow->mapTo(list->viewport(), QPoint(middle, overlayRow->height() / 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return zoom->isVisible(); }, 5000));
    showTheNeedleAt(editor, 1000);
    EXPECT_NEAR(x->value(), 0.5625 * 381, 1);
    EXPECT_EQ(y->value(), 0);
    saveScreenshot(editor, QStringLiteral("08-9v16-clip-page"));

    // ---- Back in 16:9 the draft grows; 9:16 again asks to copy it, and the copy is as before ----
    const SRatioStep wideStep { "16:9", 1, "16v9", QSize(1280, 720) };
    chooseRatio(editor, wideStep, QStringLiteral("09-16v9"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainTimelineSize() == wideStep.size; }, 10000));
    ASSERT_NO_FATAL_FAILURE(unpickAll(editor));
    showTheNeedleAt(editor, 1000);
    const QImage wideAgain = monitorFrame(editor, wideStep.size);
    EXPECT_NEAR(double(redBox(wideAgain).center().x()) / wideAgain.width(), double(wide.center().x()) / 1280, 0.01)
        << "16:9 holds what it held";
    ASSERT_TRUE(dropAtMainRowEnd(editor, red));
    bool asked = false;
    answerNextModal([&](QWidget* question) {
        asked = true;
        static_cast<QDialog*>(question)->accept();
    });
    chooseRatio(editor, tall, QStringLiteral("10-9v16-copied"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainTimelineSize() == tall.size; }, 10000));
    EXPECT_TRUE(asked) << "a 16:9 draft of another layout asks to be copied";
    ASSERT_NO_FATAL_FAILURE(unpickAll(editor));
    showTheNeedleAt(editor, 1000);
    const QImage copied = monitorFrame(editor, tall.size);
    saveScreenshot(copied, QStringLiteral("11-9v16-copied-monitor"));
    const QRect onCopy = redBox(copied);
    EXPECT_NEAR(double(onCopy.width()) / copied.width(), double(inFile.width()) / frame.width(), 0.01)
        << "the copy shows the picture in picture as the first 9:16 did";
    EXPECT_NEAR(double(onCopy.center().x()) / copied.width(), double(inFile.center().x()) / frame.width(), 0.01);
}

TEST(TarneloRatioSwitchTest, APictureInPictureStaysWholeAndInPlaceInTheTallRatio)
{
    EXPECT_EQ(runProgramSession(aPictureInPictureInTheTallRatio), 0);
}

// The default caption moved down (Y -250) and zoomed (178 %) in 16:9 and left picked: after the
// first switch to 9:16 its page reads what the caption now holds, not the 16:9 values.
void theCaptionPageAfterTheFirstSwitch()
{
    QPointer<CTNMainEditWindow> editor = newDraftOfOneColour("0x203048", 3);
    ASSERT_TRUE(editor);
    ASSERT_NO_FATAL_FAILURE(dragTheDefaultCaptionTo(editor, 200));
    showTheNeedleAt(editor, 1000);
    CTNCaptionEditPanel* page = editor->editPanel()->captionEditPanel();
    auto* y = page->findChild<CTNSpinBox*>(QStringLiteral("spinbox_Y"));
    auto* zoom = page->findChild<CTNIntSlider*>(QStringLiteral("slider_zoom"));
    ASSERT_TRUE(y && zoom);
    typeNumberAsUser(y, QStringLiteral("-250"));
    ASSERT_TRUE(wheelIntoView(zoom));
    typeNumberAsUser(zoom->findChild<QAbstractSpinBox*>(), QStringLiteral("178"));
    ASSERT_EQ(y->value(), -250);
    ASSERT_EQ(zoom->value(), 178);
    CTNTimelineCaption* caption = CTNEngineManager::instance()->getMainTimeline()->getFirstCaption();
    ASSERT_TRUE(caption);
    saveScreenshot(editor, QStringLiteral("02-16v9-caption-page"));

    const SRatioStep tall { "9:16", 5, "9v16", QSize(720, 1280) };
    chooseRatio(editor, tall, QStringLiteral("03-9v16"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainTimelineSize() == tall.size; }, 10000));
    ASSERT_TRUE(page->isVisible()) << "the caption is still picked";
    EXPECT_TRUE(QTest::qWaitFor([&] { return y->value() != -250; }, 2000)) << "the page keeps the 16:9 place";
    EXPECT_NEAR(y->value(), caption->getCaptionTranslation().y, 1) << "the page reads the caption";
    EXPECT_NEAR(y->value(), -250 * 0.5625, 1);
    EXPECT_NEAR(zoom->value(), caption->getScaleX() * 100, 1);
    EXPECT_LT(zoom->value(), 178);
    saveScreenshot(editor, QStringLiteral("04-9v16-caption-page"));
}

TEST(TarneloRatioSwitchTest, TheCaptionPageReadsTheCaptionAfterTheFirstSwitch)
{
    EXPECT_EQ(runProgramSession(theCaptionPageAfterTheFirstSwitch), 0);
}

// A draft switched to 9:16 while still empty, then given portrait clips, made a template: the
// template export offers the ratio that holds the draft, not the empty 16:9 one the switch kept
// on its way.
void aTemplateOfADraftStartedIn9by16()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const SRatioStep tall { "9:16", 5, "9v16", QSize(720, 1280) };
    chooseRatio(editor, tall, QStringLiteral("02-empty-9v16"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainTimelineSize() == tall.size; }, 10000));
    for (const char* colour : { "red", "blue" }) {
        const QString name = QStringLiteral("%1.mp4").arg(QLatin1String(colour));
        const QString clip = QDir(userClipsFolder()).filePath(name);
        ASSERT_TRUE(runFfmpeg({ "-f", "lavfi", "-i",
            QStringLiteral("color=c=%1:size=720x1280:rate=25:duration=2").arg(QLatin1String(colour)), "-c:v", "libx264",
            "-preset", "veryfast", "-pix_fmt", "yuv420p", clip }));
        ASSERT_TRUE(importAsUser(editor, userClipsFolder(), { name }, QStringLiteral("03-import-") + colour));
        ASSERT_TRUE(dropAtMainRowEnd(editor, clip));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainTimelineSize() == tall.size; }, 10000));
    clickAsUser(visibleTitleButton(*editor, QStringLiteral("Template")));
    ASSERT_TRUE(QTest::qWaitFor([] { return CTNTimelineWidgetManager::getInstance()->m_templateEditMode; }, 5000));
    QStringList offered;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNTemplateExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        offered = dialog->selectedRatios();
        saveScreenshot(dialog, QStringLiteral("04-template-export"));
        dialog->reject();
    });
    clickAsUser(visibleTitleButton(*editor, QStringLiteral("Export")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !offered.isEmpty(); }, 10000));
    EXPECT_EQ(offered, QStringList({ QStringLiteral("9v16") }));
}

TEST(TarneloRatioSwitchTest, ATemplateOfADraftStartedIn9by16OffersOnlyTheRatiosThatHoldIt)
{
    EXPECT_EQ(runProgramSession(aTemplateOfADraftStartedIn9by16), 0);
}

} // namespace
