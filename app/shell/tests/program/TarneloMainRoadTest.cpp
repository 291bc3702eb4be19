// The editor's main road through the program's entry function, as a user drives it: a new project,
// generated clips imported into the media page through the file dialog and dragged onto the
// timeline (the window system's drag, the pointer moved by xdotool), a trim by the clip's edge, a
// split, undo and redo, playback with the picture and the needle moving, the auto-save, home, the
// draft reopened from its tile, and an export through its dialog whose file is read back.
#include "CTNBrowserPanel.h"
#include "CTNClip.h"
#include "CTNClipEditPanel.h"
#include "CTNClipData.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNIconPushBtn.h"
#include "CTNIconToolBtn.h"
#include "CTNLabelCover.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNStartWindow.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNDisplayPointer.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QDrag>
#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Two seconds of each clip.
constexpr int kClipFrames = 50;
constexpr int kClipRate = 25;
constexpr int kWaitMs = 30000;

// A clip of the main row as the model holds it, microseconds.
struct SPlacedClip {
    QString path;
    std::int64_t inPoint = 0;
    std::int64_t outPoint = 0;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    bool operator==(const SPlacedClip& other) const
    {
        return path == other.path && inPoint == other.inPoint && outPoint == other.outPoint
            && trimIn == other.trimIn && trimOut == other.trimOut;
    }
};

std::ostream& operator<<(std::ostream& out, const SPlacedClip& clip)
{
    return out << clip.path.toStdString() << " [" << clip.inPoint << ", " << clip.outPoint << ") trim " << clip.trimIn
               << ".." << clip.trimOut;
}

// The main timeline's main track (index 0 is the background).
std::vector<SPlacedClip> mainRowClips()
{
    std::vector<SPlacedClip> clips;
    QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    CTNVideoTrack* track = timeline ? timeline->getVideoTrackByIndex(1) : nullptr;
    for (int index = 0; track && index < track->getClipCount(); ++index) {
        CTNClip* clip = track->getClipByIndex(index);
        clips.push_back({ clip->getFilePath(), clip->getInPoint(), clip->getOutPoint(), clip->getTrimIn(), clip->getTrimOut() });
    }
    return clips;
}

// The imported clips, each of its own shape; the first two go onto the timeline.
const struct {
    const char* name;
    int width;
    int height;
} kClips[] = { { "beach.mp4", 640, 360 }, { "street.mp4", 480, 360 }, { "harbour.mp4", 1920, 1080 },
    { "tower.mp4", 360, 640 } };

// Two seconds of numbered frames with sound, of different sizes so that the pictures differ.
QStringList generateClips(const QString& folder)
{
    QStringList paths;
    for (const auto& clip : kClips) {
        STestVideoSpec media;
        media.width = clip.width;
        media.height = clip.height;
        media.frameCount = kClipFrames;
        media.frameRateNum = kClipRate;
        media.withAudio = true;
        const QString path = QDir(folder).filePath(QString::fromLatin1(clip.name));
        EXPECT_TRUE(VxWriteTestVideo(path.toStdString(), media)) << clip.name;
        paths << path;
    }
    return paths;
}

// The main timeline's shape; a material's preview timeline has the material's own.
const QSize kMainFrame(16, 9);

void expectFittedPicture(const QImage& monitor, QSize shape, QSize frame, const char* name)
{
    const QRect box = pictureBox(monitor);
    const QSize fitted = fittedSize(monitor, shape, frame);
    EXPECT_NEAR(box.width(), fitted.width(), 3) << name << " shows " << box.width() << "x" << box.height();
    EXPECT_NEAR(box.height(), fitted.height(), 3) << name << " shows " << box.width() << "x" << box.height();
    EXPECT_NEAR(box.center().x(), monitor.rect().center().x(), 3) << name << " is centred";
    EXPECT_NEAR(box.center().y(), monitor.rect().center().y(), 3) << name << " is centred";
}

// The point of the main row at the time (milliseconds), in the row's coordinates.
QPoint onMainRow(CTNTrackWidget* row, std::int64_t ms)
{
    return QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(ms), row->height() / 2);
}

// What libavformat and libavcodec read back from the exported file.
struct SExportedFile {
    int videoStreams = 0;
    int audioStreams = 0;
    int width = 0;
    int height = 0;
    std::int64_t durationUs = 0;
    int decodedFrames = 0;
    // Decoded frames whose luma differs from the frame before.
    int changedFrames = 0;
};

SExportedFile readExport(const QString& path)
{
    SExportedFile file;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) != 0)
        return file;
    std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closeFormat(&format, avformat_close_input);
    if (avformat_find_stream_info(format, nullptr) < 0)
        return file;
    file.durationUs = format->duration;
    int video = -1;
    for (unsigned index = 0; index < format->nb_streams; ++index) {
        const AVCodecParameters* codec = format->streams[index]->codecpar;
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++file.videoStreams;
            video = int(index);
            file.width = codec->width;
            file.height = codec->height;
        }
        file.audioStreams += codec->codec_type == AVMEDIA_TYPE_AUDIO;
    }
    if (video < 0)
        return file;
    const AVCodecParameters* parameters = format->streams[video]->codecpar;
    AVCodecContext* decoder = avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id));
    std::unique_ptr<AVCodecContext*, void (*)(AVCodecContext**)> freeDecoder(&decoder, avcodec_free_context);
    if (!decoder || avcodec_parameters_to_context(decoder, parameters) < 0 || avcodec_open2(decoder, nullptr, nullptr) < 0)
        return file;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<std::uint8_t> previous;
    const auto take = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            std::vector<std::uint8_t> luma;
            for (int y = 0; y < frame->height; ++y)
                luma.insert(luma.end(), frame->data[0] + y * frame->linesize[0],
                    frame->data[0] + y * frame->linesize[0] + frame->width);
            file.changedFrames += !previous.empty() && luma != previous;
            previous = std::move(luma);
            ++file.decodedFrames;
        }
    };
    while (av_read_frame(format, packet) == 0) {
        if (packet->stream_index == video && avcodec_send_packet(decoder, packet) == 0)
            take();
        av_packet_unref(packet);
    }
    avcodec_send_packet(decoder, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&packet);
    return file;
}

void driveTheMainRoad()
{
    // ---- A new project ----
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    CTNStartWindow* start = topLevel<CTNStartWindow>();
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("01-new-project"));
    // In the program's English texts every tab of the browser's side bar reads whole.
    for (auto* tab : editor->browserPanel()->findChildren<CTNIconToolBtn*>(QStringLiteral("browserPanelToolButton")))
        for (auto* text : tab->findChildren<QLabel*>())
            EXPECT_TRUE(text->width() >= text->sizeHint().width() && text->geometry().right() < tab->width())
                << text->text().toStdString();

    // ---- Import through the media page's import tile ----
    const QString folder = userClipsFolder();
    const QStringList clips = generateClips(folder);
    CTNPageAsset* media = editor->browserPanel()->assetPage();
    QStringList names;
    for (const auto& clip : kClips)
        names << QString::fromLatin1(clip.name);
    answerFileDialogWith(folder, names, QStringLiteral("02-import-dialog"));
    clickAsUser(media->importTile());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !media->hasPendingProbes() && std::all_of(clips.begin(), clips.end(), [&](const QString& clip) {
            return mediaTile(media, clip) != nullptr;
        }); },
        kWaitMs));
    for (const QString& clip : clips) {
        QStringList badges;
        for (const QLabel* badge : mediaTile(media, clip)->findChildren<QLabel*>(QStringLiteral("label_10px_bk_AC22F5")))
            if (badge->isVisible())
                badges << badge->text();
        EXPECT_TRUE(badges.contains(QStringLiteral("00:00:02"))) << "a clip of two seconds: " << badges.join(QStringLiteral(", ")).toStdString();
    }
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("03-imported"));

    // ---- A tile dragged onto the main row, just past the row's last clip ----
    CTNTimeLineWidget* timelinePanel = editor->timelineWidget();
    CTNTrackListWidget* list = timelinePanel->trackListWidget();
    // Never longer than this, whatever the display does.
    QTimer::singleShot(40000, [] { QDrag::cancel(); });
    const auto dropOnMainRow = [&](const QString& clip) {
        CTNIconItem* tile = mediaTile(media, clip);
        CTNTrackWidget* row = list->mainTrackWidget();
        const std::size_t before = mainRowClips().size();
        const int count = row->getClipCount();
        const int end = count == 0 ? onMainRow(row, 0).x() : CTNTrackWidget::clipRect(row->getClipDataByIndex(count - 1)).right();
        const QPoint to = row->mapToGlobal(QPoint(end + 30, row->height() / 2));
        ASSERT_TRUE(dragOnDisplay(tile->mapToGlobal(tile->rect().center()), to));
        ASSERT_TRUE(QTest::qWaitFor([&] { return mainRowClips().size() == before + 1; }, 5000))
            << "the drop of " << clip.toStdString() << " was not taken";
    };
    const auto monitorShowsMainTimeline = [&] {
        return editor->playerPanel()->timeline() == CTNEngineManager::instance()->getMainTimeline().data();
    };

    // ---- Each clip previewed from its tile, on a timeline of its own shape ----
    QImage shown;
    for (int index = 0; index < clips.size(); ++index) {
        const QSize shape(kClips[index].width, kClips[index].height);
        clickAsUser(mediaTile(media, clips[index]));
        // Only the preview's pictures count: the main timeline comes back once the preview ends.
        shown = QImage();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (monitorShowsMainTimeline())
                    return false;
                shown = monitorPicture(editor);
                const QSize difference = fittedSize(shown, shape, shape) - pictureBox(shown).size();
                return std::abs(difference.width()) <= 3 && std::abs(difference.height()) <= 3;
            },
            10000));
        expectFittedPicture(shown, shape, shape, kClips[index].name);
        saveScreenshot(shown, QStringLiteral("04-preview-%1").arg(QString::fromLatin1(kClips[index].name)));
    }

    // ---- The first tile dropped: the monitor shows the frame at the needle at once ----
    dropOnMainRow(clips[0]);
    ASSERT_TRUE(restPointerOnPlayer(editor));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shown = monitorPicture(editor);
            return monitorShowsMainTimeline() && !pictureBox(shown).isEmpty();
        },
        5000))
        << "the monitor stays black after the first drop";
    EXPECT_TRUE(editor->playerPanel()->playButton()->isEnabled()) << "the timeline plays once it has a clip";
    expectFittedPicture(shown, QSize(kClips[0].width, kClips[0].height), kMainFrame, "the first dropped clip");
    saveScreenshot(shown, QStringLiteral("05-monitor-after-first-drop"));

    // ---- The second tile dropped after the first clip ----
    dropOnMainRow(clips[1]);
    std::vector<SPlacedClip> placed = mainRowClips();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].path, clips[0]);
    EXPECT_EQ(placed[1].path, clips[1]);
    EXPECT_EQ(placed[1].inPoint, placed[0].outPoint) << "the main row stays gapless";
    EXPECT_EQ(placed[0].trimOut - placed[0].trimIn, std::int64_t(kClipFrames) * 1000000 / kClipRate) << "the clip keeps its whole length";
    EXPECT_EQ(mediaTile(media, clips[0])->addedCount(), 1);
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("06-dropped"));

    // ---- The second clip trimmed by its right edge, 30 px to the left ----
    CTNTrackWidget* row = list->mainTrackWidget();
    const auto rowPointInList = [&](std::int64_t ms, int dx) {
        return row->mapTo(list->viewport(), onMainRow(row, ms) + QPoint(dx, 0));
    };
    clickAsUser(list->viewport(), rowPointInList((placed[1].inPoint + placed[1].outPoint) / 2000, 0));
    dragAsUser(list->viewport(), rowPointInList(placed[1].outPoint / 1000, -2), QPoint(-30, 0));
    std::vector<SPlacedClip> trimmed = mainRowClips();
    ASSERT_EQ(trimmed.size(), 2u);
    EXPECT_LT(trimmed[1].trimOut, placed[1].trimOut) << "the edge drag trims the clip's end";
    EXPECT_EQ(trimmed[1].trimIn, placed[1].trimIn);
    EXPECT_LT(trimmed[1].outPoint, placed[1].outPoint);
    saveScreenshot(editor, QStringLiteral("07-trimmed"));

    // ---- The first clip split at the needle, put inside it by a click on the ruler ----
    clickAsUser(list->viewport(), rowPointInList(placed[0].outPoint / 4000, 0));
    auto* ruler = timelinePanel->findChild<CTNTimeLineRuler*>(QStringLiteral("ruler"));
    ASSERT_TRUE(ruler);
    const auto rulerPointAt = [&](std::int64_t ms) {
        return QPoint(ruler->mapFromGlobal(list->viewport()->mapToGlobal(rowPointInList(ms, 0))).x(), ruler->height() / 2);
    };
    clickAsUser(ruler, rulerPointAt(placed[0].outPoint / 2000));
    auto* split = timelinePanel->findChild<CTNIconPushBtn*>(QStringLiteral("btn_splite"));
    ASSERT_TRUE(split);
    ASSERT_TRUE(QTest::qWaitFor([&] { return split->isEnabled(); }, 5000)) << "the needle is inside the picked clip";
    clickAsUser(split);
    const std::vector<SPlacedClip> afterSplit = mainRowClips();
    ASSERT_EQ(afterSplit.size(), 3u);
    EXPECT_EQ(afterSplit[0].path, clips[0]);
    EXPECT_EQ(afterSplit[1].path, clips[0]);
    EXPECT_EQ(afterSplit[0].outPoint, afterSplit[1].inPoint);
    EXPECT_EQ(afterSplit[1].trimIn - afterSplit[0].trimOut, 0) << "the halves meet in the source";
    saveScreenshot(editor, QStringLiteral("08-split"));

    // ---- Undo and redo from the toolbar ----
    auto* undo = timelinePanel->findChild<CTNIconPushBtn*>(QStringLiteral("btn_undo"));
    auto* redo = timelinePanel->findChild<CTNIconPushBtn*>(QStringLiteral("btn_redo"));
    ASSERT_TRUE(undo && redo);
    clickAsUser(undo);
    EXPECT_EQ(mainRowClips(), trimmed);
    saveScreenshot(editor, QStringLiteral("09-undone"));
    clickAsUser(redo);
    EXPECT_EQ(mainRowClips(), afterSplit);
    saveScreenshot(editor, QStringLiteral("10-redone"));

    // ---- A click on the monitor's picture picks the clip it shows ----
    CTNTimelineWidgetManager* editorState = CTNTimelineWidgetManager::getInstance();
    clickAsUser(list->viewport(), rowPointInList(afterSplit[0].outPoint / 2000, 0));
    ASSERT_TRUE(editorState->getSelectedClipData(nullptr));
    ASSERT_EQ(editorState->getSelectedClipData(nullptr)->inPoint, afterSplit[0].inPoint / 1000);
    clickAsUser(ruler, rulerPointAt((afterSplit[2].inPoint + afterSplit[2].outPoint) / 2000));
    QGraphicsView* overlay = editor->playerPanel()->graphicsView();
    ASSERT_TRUE(overlay);
    QTest::qWait(300);
    clickAsUser(overlay->viewport(), overlay->viewport()->rect().center());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const CTNClipData* picked = editorState->getSelectedClipData(nullptr);
            return picked && picked->inPoint == afterSplit[2].inPoint / 1000 && picked->filePath == clips[1];
        },
        5000))
        << "the street clip under the needle is picked";
    EXPECT_EQ(mainRowClips(), afterSplit) << "a click moves nothing";
    QPushButton* apply = nullptr;
    for (auto* button : editor->editPanel()->clipEditPanel()->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Apply"))
            apply = button;
    ASSERT_TRUE(apply);
    EXPECT_TRUE(apply->isEnabled()) << "the clip page edits the picked clip, which the needle stands on";
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("11-picked-on-monitor"));

    // ---- Playback from the start: the picture changes and the needle moves ----
    clickAsUser(ruler, rulerPointAt(0) + QPoint(1, 0));
    QTest::qWait(500);
    const QImage still = monitorPicture(editor);
    saveScreenshot(still, QStringLiteral("12-monitor-before-play"));
    const std::int64_t needleBefore = timelinePanel->needleTime();
    clickAsUser(editor->playerPanel()->playButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return timelinePanel->needleTime() > needleBefore + 300000; }, 10000))
        << "the needle moves while playing";
    QImage playing;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            playing = monitorPicture(editor);
            return differingPixels(playing, still) > 100;
        },
        10000))
        << "the monitor's picture changes while playing";
    saveScreenshot(playing, QStringLiteral("13-monitor-playing"));
    saveScreenshot(editor, QStringLiteral("14-playing"));
    clickAsUser(editor->playerPanel()->playButton());

    // ---- The auto-save (its interval shortened for the test) ----
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return editor->saveStatusLabel()->text().endsWith(QStringLiteral("auto saved")); }, 10000))
        << editor->saveStatusLabel()->text().toStdString();
    saveScreenshot(editor, QStringLiteral("15-saved"));
    const std::vector<SPlacedClip> saved = mainRowClips();

    // ---- Home, and the draft reopened from its tile ----
    editor = reopenTheDraftFromHome(editor, QStringLiteral("16-home"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor && editor->timelineWidget()->currentTimeline(); }, 20000));
    EXPECT_EQ(mainRowClips(), saved) << "the reopened draft has the saved timeline";
    EXPECT_EQ(editor->timelineWidget()->trackListWidget()->mainTrackWidget()->getClipCount(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mediaTile(editor->browserPanel()->assetPage(), clips[0]) != nullptr; }, kWaitMs))
        << "the media page lists the footage";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->browserPanel()->assetPage()->hasPendingProbes(); }, kWaitMs));
    EXPECT_GT(mediaTile(editor->browserPanel()->assetPage(), clips[0])->addedCount(), 0)
        << "the tiles the reopened draft's clips use are marked";
    for (const QString& clip : clips) {
        const CTNIconItem* reopenedTile = mediaTile(editor->browserPanel()->assetPage(), clip);
        ASSERT_TRUE(reopenedTile);
        const auto* cover = reopenedTile->findChild<CTNLabelCover*>();
        ASSERT_TRUE(cover);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cover->coverSize().isEmpty(); }, 5000))
            << clip.toStdString() << " gets its cover again";
    }
    QTest::qWait(500);
    saveScreenshot(editor, QStringLiteral("17-reopened"));

    // ---- Export through the dialog at 480p, into the default folder ----
    const QString output = exportThroughDialog(editor, 0, QStringLiteral("18-export"));
    ASSERT_FALSE(output.isEmpty());

    // ---- The file as a player reads it ----
    const SExportedFile file = readExport(output);
    EXPECT_EQ(file.videoStreams, 1);
    EXPECT_EQ(file.audioStreams, 1);
    EXPECT_EQ(file.height, 480);
    const std::int64_t length = saved.back().outPoint;
    EXPECT_NEAR(double(file.durationUs), double(length), 200000.0);
    // The dialog's default rate is 30 frames a second.
    EXPECT_NEAR(file.decodedFrames, int(length * 30 / 1000000), 3);
    EXPECT_GT(file.changedFrames, file.decodedFrames / 2) << "the pictures move";

    clickAsUser(editor->findChild<QPushButton*>(QStringLiteral("btn_close")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isVisible() && !editor; }, 10000));
}

TEST(TarneloMainRoadTest, ImportEditPlaySaveReopenAndExport)
{
    qputenv("TARNELO_AUTOSAVE_INTERVAL_MS", "1000");
    EXPECT_EQ(runProgramSession(driveTheMainRoad), 0);
    qunsetenv("TARNELO_AUTOSAVE_INTERVAL_MS");
}

} // namespace
