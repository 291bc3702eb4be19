// Media of six kinds through the program's entry function, as a user meets them: the import
// dialog's first folder, the files imported through it and dragged onto the timeline (the window
// system's drag, the pointer moved by xdotool), the sound file's waveform on its row, and the
// tiles' covers and the clips' thumbnails of the draft reopened from its tile.
#include "CTNBrowserPanel.h"
#include "CTNClipData.h"
#include "CTNIconItem.h"
#include "CTNLabelCover.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNDisplayPointer.h"
#include "TNEditorSteps.h"
#include "TNModalAnswer.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestHugeMedia.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QDrag>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kWaitMs = 30000;
// What a user may wait for the reopened draft's pictures. The test allows a loaded CI machine twice
// as long, still short of what decoding every strip and tile again takes; the time taken is
// printed.
constexpr int kReopenedPicturesMs = 1000;
constexpr int kReopenedPicturesAllowedMs = 2 * kReopenedPicturesMs;

// The six kinds a user brings, as the ffmpeg command and Qt write them: 1080p and 720p H.264 with
// sound (a key frame only every 250 frames, as the command makes them), an MJPEG camera file and a
// GIF without sound, an MP3 of a tone at a music's level, and a picture.
QStringList makeClips(const QString& folder)
{
    const auto path = [&](const char* name) { return QDir(folder).filePath(QString::fromLatin1(name)); };
    const auto video = [&](const char* name, const char* size, int tone) {
        runFfmpeg({ "-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1:rate=30:duration=12").arg(size), "-f",
            "lavfi", "-i", QStringLiteral("sine=frequency=%1:duration=12").arg(tone), "-c:v", "libx264", "-preset",
            "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", path(name) });
        return path(name);
    };
    QStringList paths { video("wide.mp4", "1920x1080", 300), video("hd.mp4", "1280x720", 500) };
    paths << path("camera.avi");
    runFfmpeg({ "-f", "lavfi", "-i", "testsrc=size=640x480:rate=25:duration=8", "-c:v", "mjpeg", paths.last() });
    paths << path("tone.mp3");
    runFfmpeg({ "-f", "lavfi", "-i", "aevalsrc=0.8*sin(2*PI*440*t):s=44100:d=6", "-c:a", "libmp3lame", paths.last() });
    paths << path("still.png");
    EXPECT_TRUE(VxWriteTestStill(paths.last().toStdString(), 800, 600));
    paths << path("loop.gif");
    runFfmpeg({ "-f", "lavfi", "-i", "testsrc=size=320x240:rate=10:duration=5", paths.last() });
    return paths;
}

// The import tile clicked; the folder Qt's own file dialog opens in, after which `answer` answers
// it as a user does (or, without one, Escape closes it unanswered).
QString importDialogFolder(CTNPageAsset* page, std::function<void(QFileDialog*)> answer = nullptr)
{
    QString folder;
    bool answered = false;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        answered = true;
        ASSERT_TRUE(dialog) << "the import asks with Qt's own file dialog";
        folder = dialog->directory().absolutePath();
        saveScreenshot(dialog, QStringLiteral("import-dialog-in-%1").arg(QFileInfo(folder).fileName()));
        if (answer)
            answer(dialog);
        else
            typeKeyAsUser(dialog, Qt::Key_Escape);
    });
    clickAsUser(page->importTile());
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered && !QApplication::activeModalWidget(); }, kWaitMs));
    return folder;
}

CTNTrackWidget* rowOfKind(CTNTrackListWidget* list, int kind)
{
    for (CTNTrackWidget* row : list->findChildren<CTNTrackWidget*>())
        if (row->getTrackType() == kind && row->getClipCount() > 0)
            return row;
    return nullptr;
}

// The columns of the clip's body in which the row shows a pixel of its waveform's colour.
double waveformCoverage(CTNTrackWidget* row, CTNClipData* view, const QColor& colour)
{
    const QImage shown = row->grab().toImage();
    const QRect body = CTNTrackWidget::clipRect(view).intersected(shown.rect()).adjusted(2, 0, -3, 0);
    int drawn = 0;
    for (int x = body.left(); x <= body.right(); ++x) {
        bool found = false;
        for (int y = body.top(); y <= body.bottom() && !found; ++y) {
            const QColor pixel = shown.pixelColor(x, y);
            found = std::abs(pixel.red() - colour.red()) <= 4 && std::abs(pixel.green() - colour.green()) <= 4
                && std::abs(pixel.blue() - colour.blue()) <= 4;
        }
        drawn += found;
    }
    return body.width() > 0 ? double(drawn) / body.width() : 0.0;
}

// Every tile with a picture shows it and every clip of the main row has its thumbnails.
bool picturesShown(CTNMainEditWindow* editor, const QStringList& clips)
{
    for (const QString& clip : clips) {
        const CTNIconItem* tile = mediaTile(editor->browserPanel()->assetPage(), clip);
        if (!tile)
            return false;
        const auto* cover = tile->findChild<CTNLabelCover*>();
        if (tile->itemInfo().type != ITEM_AUDIO && (!cover || cover->coverSize().isEmpty()))
            return false;
    }
    CTNTrackWidget* row = editor->timelineWidget()->trackListWidget()->mainTrackWidget();
    for (int index = 0; index < row->getClipCount(); ++index) {
        const CTNClipData* view = row->getClipDataByIndex(index);
        const bool shown = view->isImage
            ? !CTNTimelineWidgetManager::getInstance()->getImageThumbnail(view->filePath).isNull()
            : !view->thumbnails.isEmpty();
        if (!shown)
            return false;
    }
    return row->getClipCount() > 0;
}

void driveSixKindsOfMedia()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    const QStringList clips = makeClips(folder);
    CTNPageAsset* media = editor->browserPanel()->assetPage();

    // ---- The import dialog's first folder: the videos folder, home while there is none, then the
    // folder of the last import ----
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    ASSERT_FALSE(QDir(videos).exists()) << "a new user's home has no videos folder yet";
    EXPECT_EQ(QDir(importDialogFolder(media)), QDir::home());
    QDir().mkpath(videos);
    EXPECT_EQ(QDir(importDialogFolder(media,
                  [&](QFileDialog* dialog) {
                      QStringList names;
                      for (const QString& clip : clips)
                          names << QFileInfo(clip).fileName();
                      chooseFilesAsUser(dialog, folder, names, QStringLiteral("01-files-chosen"));
                  })),
        QDir(videos));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !media->hasPendingProbes()
                && std::all_of(clips.begin(), clips.end(), [&](const QString& clip) { return mediaTile(media, clip); });
        },
        kWaitMs));
    EXPECT_EQ(QDir(importDialogFolder(media)), QDir(folder)) << "the folder of the last import";
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("02-imported"));

    // ---- Every tile dragged onto the main row, after its last clip ----
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    // Never longer than this, whatever the display does.
    QTimer::singleShot(60000, [] { QDrag::cancel(); });
    for (const QString& clip : clips) {
        CTNIconItem* tile = mediaTile(media, clip);
        CTNTrackWidget* row = list->mainTrackWidget();
        const int count = row->getClipCount();
        const int end = count == 0 ? CTNTimelineWidgetManager::getInstance()->timeToRowX(0)
                                   : CTNTrackWidget::clipRect(row->getClipDataByIndex(count - 1)).right();
        const int before = row->getClipCount() + (rowOfKind(list, CTNTrackWidget::kAudioRow) ? 1 : 0);
        ASSERT_TRUE(dragOnDisplay(
            tile->mapToGlobal(tile->rect().center()), row->mapToGlobal(QPoint(end + 30, row->height() / 2))));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return row->getClipCount() + (rowOfKind(list, CTNTrackWidget::kAudioRow) ? 1 : 0) > before; },
            kWaitMs))
            << "the drop of " << clip.toStdString() << " was not taken";
    }

    // ---- The sound file's waveform on its row, as the sound of the videos shows on theirs; the
    // files without sound ask for none ----
    CTNTrackWidget* soundRow = rowOfKind(list, CTNTrackWidget::kAudioRow);
    ASSERT_TRUE(soundRow) << "the MP3 makes a sound row";
    CTNClipData* sound = soundRow->getClipDataByIndex(0);
    EXPECT_EQ(QFileInfo(sound->filePath).fileName(), QStringLiteral("tone.mp3"));
    CTNTrackWidget* mainRow = list->mainTrackWidget();
    ASSERT_EQ(mainRow->getClipCount(), 5);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (CTNClipData* view : { sound, mainRow->getClipDataByIndex(0), mainRow->getClipDataByIndex(2) })
                if (view->waveformNeedsRequest)
                    return false;
            return true;
        },
        kWaitMs));
    EXPECT_FALSE(sound->leftSamples.empty());
    EXPECT_GT(waveformCoverage(soundRow, sound, QColor("#165A72")), 0.9) << "the MP3 clip shows its waveform";
    EXPECT_GT(waveformCoverage(mainRow, mainRow->getClipDataByIndex(0), QColor("#1D4983")), 0.9)
        << "the 1080p clip shows its sound's waveform";
    for (int index : { 2, 4 }) {
        const CTNClipData* silent = mainRow->getClipDataByIndex(index);
        EXPECT_EQ(silent->waveformRequestId, 0) << silent->filePath.toStdString() << " has no sound to ask for";
        EXPECT_TRUE(silent->leftSamples.empty());
    }
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("03-dropped"));
    saveScreenshot(soundRow, QStringLiteral("04-sound-row"));

    // ---- Saved, home, and the draft reopened from its tile: covers and thumbnails at once ----
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return editor->saveStatusLabel()->text().endsWith(QStringLiteral("auto saved")); }, 10000));
    editor = reopenTheDraftFromHome(editor, QStringLiteral("05-home"));
    ASSERT_TRUE(editor);
    QElapsedTimer clock;
    clock.start();
    const bool shown = QTest::qWaitFor([&] { return picturesShown(editor, clips); }, kReopenedPicturesAllowedMs);
    const qint64 took = clock.elapsed();
    std::fprintf(stderr, "the reopened draft's covers and thumbnails took %lld ms\n", static_cast<long long>(took));
    saveScreenshot(editor, QStringLiteral("06-reopened"));
    EXPECT_TRUE(shown) << "covers and thumbnails after " << took << " ms; a user waits " << kReopenedPicturesMs;
    EXPECT_EQ(QFileInfo(rowOfKind(editor->timelineWidget()->trackListWidget(), CTNTrackWidget::kAudioRow)
                            ->getClipDataByIndex(0)
                            ->filePath)
                  .fileName(),
        QStringLiteral("tone.mp3"));
}

TEST(TarneloMediaRoadTest, SixKindsOfMediaImportedWaveformsAndReopenedPictures)
{
    qputenv("TARNELO_AUTOSAVE_INTERVAL_MS", "1000");
    EXPECT_EQ(runProgramSession(driveSixKindsOfMedia), 0);
    qunsetenv("TARNELO_AUTOSAVE_INTERVAL_MS");
}

// Pictures, a GIF and a video whose headers declare 60000 x 60000 pixels (the PNG whole, 437 KB),
// imported through the dialog beside a whole picture of 16000 x 16000: the four are refused in one
// message over the editor, from their headers; the large picture gets its tile and cover, its
// thumbnail on the timeline, and exports with its bands where they are. The draft reopened once that
// picture is replaced by an absurd one says so, and keeps its clip, its tile and its footage entry.
void driveAbsurdAndLargePictures()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    const auto path = [&](const char* name) { return QDir(folder).filePath(QString::fromLatin1(name)); };
    ASSERT_TRUE(VxWriteDeclaredPng(path("huge.png").toStdString(), 60000, 60000, 1, 0, true));
    ASSERT_TRUE(VxWriteDeclaredJpeg(path("huge.jpg").toStdString(), 60000, 60000));
    ASSERT_TRUE(VxWriteDeclaredGif(path("huge.gif").toStdString(), 60000, 60000));
    ASSERT_TRUE(VxWriteDeclaredVideo(path("huge.mp4").toStdString(), 60000, 60000));
    ASSERT_TRUE(VxWriteBandedPng(path("large.png").toStdString(), 16000, 16000));
    const QStringList absurd { QStringLiteral("huge.png"), QStringLiteral("huge.jpg"), QStringLiteral("huge.gif"),
        QStringLiteral("huge.mp4") };
    CTNPageAsset* media = editor->browserPanel()->assetPage();

    QString told;
    answerNextModalOfClass("CTNMsgDialog", [&](QWidget* box) {
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(screenWith({ editor.data(), box }), QStringLiteral("absurd-refused"));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    answerFileDialogWith(folder, absurd + QStringList { QStringLiteral("large.png") }, QStringLiteral("absurd-chosen"));
    clickAsUser(media->importTile());
    const QString large = path("large.png");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !told.isEmpty() && !media->hasPendingProbes() && mediaTile(media, large); }, kWaitMs))
        << "told: " << told.toStdString();
    for (const QString& name : absurd) {
        EXPECT_TRUE(told.contains(QStringLiteral("\"%1\" is not used").arg(name))) << told.toStdString();
        EXPECT_FALSE(mediaTile(media, QDir(folder).filePath(name))) << name.toStdString();
    }
    const auto* cover = mediaTile(media, large)->findChild<CTNLabelCover*>();
    ASSERT_TRUE(cover);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cover->coverSize().isEmpty(); }, kWaitMs)) << "the tile shows its cover";

    ASSERT_TRUE(dropAtMainRowEnd(editor, large));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !CTNTimelineWidgetManager::getInstance()->getImageThumbnail(large).isNull(); }, kWaitMs))
        << "the clip shows its thumbnail";
    ASSERT_TRUE(restPointerOnPlayer(editor));
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("large-on-timeline"));

    const QString exported = exportThroughDialog(editor, 0, QStringLiteral("large-export"));
    ASSERT_FALSE(exported.isEmpty());
    const QString picture = exported + QStringLiteral("-frame.png");
    ASSERT_TRUE(runFfmpeg({ "-ss", "1", "-i", exported, "-frames:v", "1", picture }));
    const QImage frame(picture);
    ASSERT_FALSE(frame.isNull());
    // The square picture fills the frame's height, its first band red, the second green.
    const QColor top = frame.pixelColor(frame.width() / 2, frame.height() / 16);
    const QColor second = frame.pixelColor(frame.width() / 2, frame.height() * 3 / 16);
    EXPECT_GT(top.red(), 160) << "red band at the top";
    EXPECT_LT(top.green(), 100);
    EXPECT_GT(second.green(), 140) << "green band below it";
    EXPECT_LT(second.red(), 100);

    // The draft, reopened after its picture was replaced by one that declares 60000 x 60000: the
    // message names it, and nothing of it is decoded for the tile, the clip or the monitor.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return editor->saveStatusLabel()->text().endsWith(QStringLiteral("auto saved")); }, 10000));
    ASSERT_TRUE(VxWriteDeclaredPng(large.toStdString(), 60000, 60000, 1, 0, true));
    told.clear();
    answerNextModalOfClass("CTNMsgDialog", [&](QWidget* box) {
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(screenWith({ editor.data(), box }), QStringLiteral("replaced-refused"));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    editor = reopenTheDraftFromHome(editor, QStringLiteral("replaced-home"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, kWaitMs)) << "the draft's picture is not told";
    EXPECT_TRUE(told.startsWith(QStringLiteral("\"large.png\" is not used: it declares a picture of 60000 x 60000")))
        << told.toStdString();
    CTNTrackWidget* row = editor->timelineWidget()->trackListWidget()->mainTrackWidget();
    ASSERT_EQ(row->getClipCount(), 1) << "the draft keeps its clip";
    EXPECT_TRUE(CTNTimelineWidgetManager::getInstance()->getImageThumbnail(large).isNull());
    // Its tile stands for it as a missing file's, with Reload, and the next save keeps its entry.
    media = editor->browserPanel()->assetPage();
    const CTNIconItem* kept = mediaTile(media, large);
    ASSERT_TRUE(kept) << "the picture has no tile";
    EXPECT_TRUE(kept->itemInfo().missing);
    EXPECT_TRUE(media->getAssetList().join(QLatin1Char('\n')).contains(large)) << "its footage entry is not kept";
}

TEST(TarneloMediaRoadTest, AbsurdDeclaredSizesAreRefusedAndALargePictureImportsShowsAndExports)
{
    qputenv("TARNELO_AUTOSAVE_INTERVAL_MS", "1000");
    EXPECT_EQ(runProgramSession(driveAbsurdAndLargePictures), 0);
    qunsetenv("TARNELO_AUTOSAVE_INTERVAL_MS");
}

} // namespace
