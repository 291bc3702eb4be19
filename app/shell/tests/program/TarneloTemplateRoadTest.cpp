// Template mode as a user walks it through the program's entry function: Template on the start
// window, a template of this machine from the "Local" list, Apply, its slot filled with a clip
// imported through the edit page, and "Re-edit as draft", which must land in the main edit window
// with the draft while the program goes on running. And the template's maker: a clip of a draft
// marked not replaceable, kept with the draft, exported as fixed footage, applied as a locked slot
// and found in the export of the filled template.
#include "BridgeTesting.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNIconToolBtn.h"
#include "CTNListWdigetItemTemplate.h"
#include "CTNListWidget.h"
#include "CTNMainEditWindow.h"
#include "CTNMsgDialog.h"
#include "CTNPageAsset.h"
#include "CTNPageTemplate.h"
#include "CTNStartWindow.h"
#include "CTNTemplateClipHolderItem.h"
#include "CTNTemplateEditPanel.h"
#include "CTNTemplateEditWindow.h"
#include "CTNTemplateExportDialog.h"
#include "CTNTemplateInfoWidget.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTemplateTimeLineWidget.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTitlePushBtn.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNEditorSteps.h"
#include "TNModalAnswer.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNTitleButtons.h"
#include "TNUserInput.h"
#include "TemplateBrowseTesting.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

const QString kTemplateId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000002131");

// Waits for the condition in an event loop of its own, as the program's own loop waits: a quit of
// the program (its last window closed) ends this loop as well. False when the program was told to
// end, or after a minute without the condition.
bool waitWhileTheProgramRuns(const std::function<bool()>& condition)
{
    QEventLoop loop;
    bool met = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!condition())
            return;
        met = true;
        loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return met;
}

bool timelineHoldsClip(const QSharedPointer<CTNTimeline>& timeline, const QString& path)
{
    for (int t = 0; timeline && t < timeline->getVideoTrackCount(); ++t) {
        const CTNVideoTrack* track = timeline->getVideoTrackByIndex(t);
        for (int c = 0; track && c < track->getClipCount(); ++c)
            if (track->getClipByIndex(c)->getFilePath() == path)
                return true;
    }
    return false;
}

QPointer<CTNTemplateEditWindow> openTemplateMode()
{
    CTNStartWindow* start = topLevel<CTNStartWindow>();
    if (!start || !QTest::qWaitForWindowExposed(start)) {
        ADD_FAILURE() << "no start window";
        return nullptr;
    }
    clickAsUser(start->findChild<QWidget*>(QStringLiteral("btnTemplateNew")));
    QPointer<CTNTemplateEditWindow> templates = start->templateEditWindow();
    if (!templates || !QTest::qWaitFor([&] { return templates && templates->isVisible(); }, 10000)
        || !QTest::qWaitForWindowExposed(templates.data())) {
        ADD_FAILURE() << "Template did not open template mode";
        return nullptr;
    }
    return templates;
}

// The first local template clicked and applied (its id the one given, when given): the edit
// page's first slot to fill.
CTNTemplateClipHolderItem* applyTheLocalTemplate(CTNTemplateEditWindow* templates, const QString& id = kTemplateId)
{
    CTNPageTemplate* page = templates->previewPanel()->page();
    clickAsUser(page->localButton());
    if (!QTest::qWaitFor([&] { return page->localTile(0) && page->localTile(0)->isInstalled(); }, 30000)) {
        ADD_FAILURE() << "the local list shows no installed template";
        return nullptr;
    }
    clickAsUser(page->localTile(0));
    CTNTemplateInfoWidget* info = templates->previewPanel()->infoWidget();
    if (!QTest::qWaitFor(
            [&] {
                const QString shown = info->getCurTemplateInfo().value(QStringLiteral("uuid")).toString();
                return id.isEmpty() ? !shown.isEmpty() : shown == id;
            },
            10000)) {
        ADD_FAILURE() << "the click did not show the template";
        return nullptr;
    }
    saveScreenshot(templates, QStringLiteral("template_road_local"));
    clickAsUser(info->applyButton());
    CTNTemplateTimeLineWidget* slotsWidget = templates->editPanel()->timelineWidget();
    if (!QTest::qWaitFor([&] { return slotsWidget->currentItem() != nullptr; }, 10000)) {
        ADD_FAILURE() << "Apply did not show the template's slots";
        return nullptr;
    }
    return slotsWidget->currentItem();
}

// The clip imported through the edit page's import tile and put into the slot by its tile's add
// button.
void fillTheSlot(CTNTemplateEditWindow* templates, CTNTemplateClipHolderItem* slot, const QString& clip)
{
    CTNPageAsset* media = templates->editPanel()->assetPage();
    answerFileDialogWith(
        QFileInfo(clip).absolutePath(), { QFileInfo(clip).fileName() }, QStringLiteral("template_road_import"));
    clickAsUser(media->importTile());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !media->hasPendingProbes() && mediaTile(media, clip); }, 30000))
        << "the import gave the clip no tile";
    CTNIconItem* tile = mediaTile(media, clip);
    moveMouseAsUser(tile, tile->rect().center());
    auto* add = tile->findChild<CTNIconToolBtn*>();
    ASSERT_TRUE(add && add->isVisible());
    clickAsUser(add);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot->isFilled(); }, 30000));
    EXPECT_TRUE(templates->editPanel()->allFootagesFilled());
}

void reeditTheFilledTemplate()
{
    const QString clip = QDir(userClipsFolder()).filePath(QStringLiteral("beach.mp4"));
    ASSERT_TRUE(writeQuarterClip(clip, 75));
    const QString folder = CTNEngineManager::getTemplateExportDir() + QStringLiteral("/beach");
    ASSERT_FALSE(writeTemplateFile(folder, kTemplateId).isEmpty());
    {
        // One ratio: Apply asks for none.
        QFile info(folder + QStringLiteral("/info.json"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(R"({"name":"Beach","supportedAspectRatio":"16v9","defaultAspectRatio":"16v9"})");
    }

    QPointer<CTNTemplateEditWindow> templates = openTemplateMode();
    ASSERT_TRUE(templates);
    CTNTemplateClipHolderItem* slot = applyTheLocalTemplate(templates);
    ASSERT_TRUE(slot);
    fillTheSlot(templates, slot, clip);
    saveScreenshot(templates.data(), QStringLiteral("template_road_filled"));

    CTNStartWindow* start = topLevel<CTNStartWindow>();
    clickAsUser(templates->reEditButton());
    ASSERT_TRUE(waitWhileTheProgramRuns([&] {
        CTNMainEditWindow* editor = start->mainEditWindow();
        return !templates && editor && editor->isVisible() && editor->timelineWidget()->currentTimeline();
    })) << "the program ended, or no editor came, on the way to the draft";
    CTNMainEditWindow* editor = start->mainEditWindow();
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(waitWhileTheProgramRuns([&] {
        return timelineHoldsClip(CTNEngineManager::instance()->getMainTimeline(), clip);
    })) << "the draft holds the user's clip";
    // The draft's pictures settle a moment after it opened.
    QTest::qWait(500);
    saveScreenshot(editor, QStringLiteral("template_road_reedited_draft"));
}

TEST(TarneloTemplateRoadTest, AFilledTemplateReeditedAsADraftOpensInTheEditor)
{
    EXPECT_EQ(runProgramSession(reeditTheFilledTemplate), 0);
}

// 640 x 360 at 25 frames a second, the picture painted as given, with a tone at a quarter of full
// scale when asked.
bool writePaintedClip(const QString& path, int frames, std::function<void(AVFrame*, int)> paint, bool sounding = false)
{
    STestVideoSpec media;
    media.width = 640;
    media.height = 360;
    media.frameCount = frames;
    media.paint = std::move(paint);
    media.withAudio = sounding;
    return VxWriteTestVideo(QFile::encodeName(path).toStdString(), media);
}

std::function<void(AVFrame*, int)> flatPicture(int luma)
{
    return [luma](AVFrame* picture, int) {
        for (int y = 0; y < picture->height; ++y)
            memset(picture->data[0] + y * picture->linesize[0], luma, std::size_t(picture->width));
    };
}

// The frame of the file at the time, as ffmpeg decodes it, scaled down to 64 x 36.
QImage decodedFrame(const QString& file, double seconds)
{
    const QString picture
        = QDir(userClipsFolder()).filePath(QStringLiteral("%1-%2.png").arg(QFileInfo(file).baseName()).arg(seconds));
    if (!runFfmpeg({ "-ss", QString::number(seconds), "-i", file, "-frames:v", "1", "-vf", "scale=64:36", picture }))
        return QImage();
    return QImage(picture).convertToFormat(QImage::Format_Grayscale8);
}

// The mean difference of two grey pictures of one size, 0 to 255; 255 for pictures of two sizes.
double meanDifference(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return 255.0;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

// The "Replacable" box of the main row's clip at the index, clicked as a user clicks it.
void clickReplacable(CTNMainEditWindow* editor, int index)
{
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* row = list->mainTrackWidget();
    const QRect item = CTNTrackWidget::clipRect(row->getClipDataByIndex(index));
    clickAsUser(list->viewport(), row->mapTo(list->viewport(), QPoint(item.x() + 16, item.center().y())));
}

bool isReplaceable(CTNMainEditWindow* editor, int index)
{
    return editor->timelineWidget()
        ->trackListWidget()
        ->mainTrackWidget()
        ->getClipDataByIndex(index)
        ->footageReplaceable;
}

QPointer<CTNMainEditWindow> enterTemplateMaking(CTNMainEditWindow* editor)
{
    clickAsUser(visibleTitleButton(*editor, QStringLiteral("Template")));
    if (!QTest::qWaitFor([] { return CTNTimelineWidgetManager::getInstance()->m_templateEditMode; }, 5000))
        ADD_FAILURE() << "Template did not begin template-making mode";
    return editor;
}

// Export in template-making mode: the template named and exported, and the message that it was
// made answered. The package's path, empty after the test's failure.
QString exportTheTemplate(CTNMainEditWindow* editor)
{
    QString package;
    QStringList told;
    const auto answerMessage = [&](QWidget* box) {
        for (const QLabel* label : box->findChildren<QLabel*>())
            told << label->text();
        saveScreenshot(box, QStringLiteral("template_fixed_exported"));
        static_cast<QDialog*>(box)->accept();
    };
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNTemplateExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_templateName"));
        clickAsUser(name);
        typeTextAsUser(name, QStringLiteral("Tpl Fixed"));
        auto* description = dialog->findChild<QTextEdit*>(QStringLiteral("textEdit_templateDesc"));
        clickAsUser(description);
        typeTextAsUser(description, QStringLiteral("The second clip stays"));
        saveScreenshot(dialog, QStringLiteral("template_fixed_export_form"));
        package = dialog->exportPath() + QLatin1Char('/') + dialog->projectUuid() + QStringLiteral(".template");
        // The export's waiting dialog is modal too.
        answerNextModalOfClass("CTNMsgDialog", answerMessage, 90000);
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_Export")));
    });
    clickAsUser(visibleTitleButton(*editor, QStringLiteral("Export")));
    if (!QTest::qWaitFor([&] { return told.join(' ').contains(QStringLiteral("Export template successed")); }, 90000)) {
        ADD_FAILURE() << "the export did not say it made the template: " << told.join(' ').toStdString();
        return QString();
    }
    EXPECT_TRUE(QFileInfo::exists(package)) << package.toStdString();
    return package;
}

// The editor closed, template mode opened from the start window and the template just made
// applied: its first slot to fill, null after the test's failure.
CTNTemplateClipHolderItem* applyFromHome(
    QPointer<CTNMainEditWindow>& editor, QPointer<CTNTemplateEditWindow>& templates)
{
    CTNStartWindow* start = topLevel<CTNStartWindow>();
    clickAsUser(editor->findChild<QPushButton*>(QStringLiteral("btn_close")));
    if (!QTest::qWaitFor([&] { return start->isVisible() && !editor; }, 10000)) {
        ADD_FAILURE() << "the editor did not close to the start window";
        return nullptr;
    }
    templates = openTemplateMode();
    return templates ? applyTheLocalTemplate(templates, QString()) : nullptr;
}

void makeAndFillATemplateWithAFixedClip()
{
    const QDir clips(userClipsFolder());
    const QString free = clips.filePath(QStringLiteral("dA.mp4"));
    const QString fixed = clips.filePath(QStringLiteral("dB.mp4"));
    const QString fill = clips.filePath(QStringLiteral("fill.mp4"));
    ASSERT_TRUE(writePaintedClip(free, 125, flatPicture(60)));
    ASSERT_TRUE(writePaintedClip(fixed, 125, VxPaintTestQuarters));
    ASSERT_TRUE(writePaintedClip(fill, 150, flatPicture(170)));

    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(importAsUser(editor, clips.path(), { "dA.mp4", "dB.mp4" }, QStringLiteral("template_fixed_import")));
    ASSERT_TRUE(dropAtMainRowEnd(editor, free));
    ASSERT_TRUE(dropAtMainRowEnd(editor, fixed));
    enterTemplateMaking(editor);
    // Ticked and unticked again: the second clip is fixed.
    for (const bool replaceable : { false, true, false }) {
        clickReplacable(editor, 1);
        ASSERT_EQ(isReplaceable(editor, 1), replaceable);
    }
    EXPECT_TRUE(isReplaceable(editor, 0));
    saveScreenshot(editor, QStringLiteral("template_fixed_unticked"));

    // The mark is the draft's: home and back, it is still off.
    editor = reopenTheDraftFromHome(editor, QStringLiteral("template_fixed_home"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return editor->timelineWidget()->trackListWidget()->mainTrackWidget()->getClipCount() == 2; }, 30000));
    enterTemplateMaking(editor);
    EXPECT_FALSE(isReplaceable(editor, 1)) << "the reopened draft forgot the mark";
    EXPECT_TRUE(isReplaceable(editor, 0));
    saveScreenshot(editor, QStringLiteral("template_fixed_reopened"));
    ASSERT_FALSE(exportTheTemplate(editor).isEmpty());

    QPointer<CTNTemplateEditWindow> templates;
    CTNTemplateClipHolderItem* slot = applyFromHome(editor, templates);
    ASSERT_TRUE(slot);
    const QList<CTNTemplateClipHolderItem*> tiles
        = templates->editPanel()->timelineWidget()->findChildren<CTNTemplateClipHolderItem*>();
    ASSERT_EQ(tiles.size(), 2);
    const auto locked = std::find_if(tiles.begin(), tiles.end(), [](auto* tile) { return tile->isLocked(); });
    ASSERT_NE(locked, tiles.end()) << "the fixed clip is no locked slot";
    EXPECT_EQ(std::count_if(tiles.begin(), tiles.end(), [](auto* tile) { return tile->isLocked(); }), 1);
    EXPECT_FALSE(slot->isLocked());
    saveScreenshot(templates.data(), QStringLiteral("template_fixed_applied"));
    fillTheSlot(templates, slot, fill);
    saveScreenshot(templates.data(), QStringLiteral("template_fixed_filled"));

    const QString exported = exportThroughDialog(templates.data(), 0, QStringLiteral("template_fixed_video"));
    ASSERT_FALSE(exported.isEmpty());
    // The user's fill in the first five seconds, the fixed clip in the next five.
    const QImage filledPart = decodedFrame(exported, 2.5);
    const QImage fixedPart = decodedFrame(exported, 7.5);
    EXPECT_LT(meanDifference(filledPart, decodedFrame(fill, 2.5)), 12.0) << "the fill is not in its slot";
    EXPECT_LT(meanDifference(fixedPart, decodedFrame(fixed, 2.5)), 12.0) << "the fixed clip is not in its place";
    EXPECT_GT(meanDifference(fixedPart, decodedFrame(fill, 2.5)), 30.0);
    // Asked first: the fills are lost with the window.
    answerNextModalOfClass("CTNMsgDialog", [](QWidget* question) { static_cast<QDialog*>(question)->accept(); });
    clickAsUser(templates->findChild<QPushButton*>(QStringLiteral("btn_close")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !templates; }, 10000));
}

TEST(TarneloTemplateRoadTest, AClipMarkedFixedStaysInThePackageAndInTheFilledTemplatesExport)
{
    EXPECT_EQ(runProgramSession(makeAndFillATemplateWithAFixedClip), 0);
}

// The main row's clip at the index picked by a click on its middle.
void pickMainRowClip(CTNMainEditWindow* editor, int index)
{
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* row = list->mainTrackWidget();
    const QRect item = CTNTrackWidget::clipRect(row->getClipDataByIndex(index));
    clickAsUser(list->viewport(), row->mapTo(list->viewport(), item.center()));
}

// A sounding draft whose second clip the maker turned down to 60 % and marked fixed: in the filled
// template's export the fixed clip plays its own sound at 60 % and the user's fill its own at full,
// and the draft a re-edit makes of it keeps both volumes.
void aFixedClipSoundsAtItsOwnVolume()
{
    const QDir clips(userClipsFolder());
    const QString free = clips.filePath(QStringLiteral("sA.mp4"));
    const QString fixed = clips.filePath(QStringLiteral("sB.mp4"));
    const QString fill = clips.filePath(QStringLiteral("sFill.mp4"));
    ASSERT_TRUE(writePaintedClip(free, 125, flatPicture(60), true));
    ASSERT_TRUE(writePaintedClip(fixed, 125, VxPaintTestQuarters, true));
    ASSERT_TRUE(writePaintedClip(fill, 150, flatPicture(170), true));

    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(importAsUser(editor, clips.path(), { "sA.mp4", "sB.mp4" }, QStringLiteral("template_sound_import")));
    ASSERT_TRUE(dropAtMainRowEnd(editor, free));
    ASSERT_TRUE(dropAtMainRowEnd(editor, fixed));
    pickMainRowClip(editor, 1);
    CTNClipEditPanel* page = editor->editPanel()->clipEditPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isVisible(); }, 5000));
    clickAsUser(clipPanelTab(page, "Audio"));
    auto* volume = page->findChild<QSpinBox*>(QStringLiteral("spinBox_volum"));
    ASSERT_TRUE(volume && QTest::qWaitFor([&] { return volume->isVisible(); }, 5000));
    typeNumberAsUser(volume, QStringLiteral("60"));
    CTNVideoTrack* mainTrack = CTNEngineManager::instance()->getMainTimeline()->getVideoTrackByIndex(1);
    ASSERT_TRUE(mainTrack && mainTrack->getClipByIndex(1));
    ASSERT_NEAR(mainTrack->getClipByIndex(1)->getVolumeGain(), 0.6, 1e-4);
    saveScreenshot(editor, QStringLiteral("template_sound_volume"));
    enterTemplateMaking(editor);
    clickReplacable(editor, 1);
    ASSERT_FALSE(isReplaceable(editor, 1));
    ASSERT_FALSE(exportTheTemplate(editor).isEmpty());

    QPointer<CTNTemplateEditWindow> templates;
    CTNTemplateClipHolderItem* slot = applyFromHome(editor, templates);
    ASSERT_TRUE(slot);
    fillTheSlot(templates, slot, fill);
    const QString exported = exportThroughDialog(templates.data(), 0, QStringLiteral("template_sound_video"));
    ASSERT_FALSE(exported.isEmpty());
    const double source = meanVolumeDb(fixed, 1, 3);
    ASSERT_GT(source, -30) << "the fixed clip sounds";
    EXPECT_NEAR(meanVolumeDb(exported, 6, 3), source + 20 * std::log10(0.6), 1.5) << "the fixed clip's part";
    EXPECT_NEAR(meanVolumeDb(exported, 1, 3), meanVolumeDb(fill, 1, 3), 1.5) << "the filled slot's part";

    CTNStartWindow* start = topLevel<CTNStartWindow>();
    clickAsUser(templates->reEditButton());
    ASSERT_TRUE(waitWhileTheProgramRuns([&] {
        CTNMainEditWindow* reedited = start->mainEditWindow();
        return !templates && reedited && reedited->isVisible() && reedited->timelineWidget()->currentTimeline();
    })) << "the program ended, or no editor came, on the way to the draft";
    std::map<QString, float> gains;
    ASSERT_TRUE(waitWhileTheProgramRuns([&] {
        const QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
        CTNVideoTrack* track = main ? main->getVideoTrackByIndex(1) : nullptr;
        gains.clear();
        for (int c = 0; track && c < track->getClipCount(); ++c)
            gains[QFileInfo(track->getClipByIndex(c)->getFilePath()).fileName()]
                = track->getClipByIndex(c)->getVolumeGain();
        return gains.size() == 2;
    }));
    EXPECT_NEAR(gains[QStringLiteral("sFill.mp4")], 1.0, 1e-4);
    EXPECT_EQ(gains.size(), 2u);
    for (const auto& [name, gain] : gains)
        if (name != QStringLiteral("sFill.mp4"))
            EXPECT_NEAR(gain, 0.6, 1e-4) << "the re-edited draft keeps the fixed clip's volume: " << name.toStdString();
    saveScreenshot(start->mainEditWindow(), QStringLiteral("template_sound_reedited"));
}

TEST(TarneloTemplateRoadTest, AFixedClipSoundsAtItsOwnVolumeInTheFilledTemplate)
{
    EXPECT_EQ(runProgramSession(aFixedClipSoundsAtItsOwnVolume), 0);
}

} // namespace
