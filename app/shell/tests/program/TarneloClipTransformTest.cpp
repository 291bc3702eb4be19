// A clip's transform as a user sets it: a framed picture dropped on the timeline, turned and zoomed
// by values typed into the clip page and moved by a drag of its frame in the monitor. The monitor's
// picture and the exported 720p file show the picture's corners where the frame's corners are.
#include "CTNBrowserPanel.h"
#include "CTNClipEditPanel.h"
#include "CTNDoubleSlider.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsRectItem.h"
#include "CTNIconItem.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNSpinBox.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CVxLiveWindowWidget.h"
#include "TNDisplayPointer.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QGraphicsView>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr int kWaitMs = 30000;
// The export's size (the dialog's 720P) and how far a corner may stray, in the export's pixels
// and in the monitor's.
const QSize kExported(1280, 720);
constexpr double kTolerance = 2.0;

using SCorners = std::array<QPointF, 4>;

// Black with a white border and a red mark near one corner: its corners are found on the black
// canvas, and a turn the wrong way puts them elsewhere, since it is not square.
QString writeFramedPicture(const QString& folder)
{
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(picture.rect().adjusted(16, 16, -16, -16), Qt::black);
    painter.fillRect(QRect(40, 40, 60, 60), QColor(220, 40, 40));
    painter.end();
    const QString path = QDir(folder).filePath(QStringLiteral("framed.png"));
    EXPECT_TRUE(picture.save(path));
    return path;
}

// The corners of a bright turned rectangle on a dark ground: the middles of its topmost, rightmost,
// bottommost and leftmost runs of bright pixels, one corner each, at pixel centres.
SCorners brightCorners(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    struct SRun {
        int at = -1;
        double sum = 0;
        int count = 0;
        // A run further out replaces this one; a pixel of the same line joins it.
        void take(int line, int across, bool further)
        {
            if (at < 0 || further) {
                at = line;
                sum = 0;
                count = 0;
            }
            if (line == at) {
                sum += across + 0.5;
                ++count;
            }
        }
        double middle() const { return count ? sum / count : 0; }
    } top, right, bottom, left;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (line[x] < 128)
                continue;
            top.take(y, x, y < top.at);
            bottom.take(y, x, y > bottom.at);
            left.take(x, y, x < left.at);
            right.take(x, y, x > right.at);
        }
    }
    return { QPointF(top.middle(), top.at + 0.5), QPointF(right.at + 0.5, right.middle()),
        QPointF(bottom.middle(), bottom.at + 0.5), QPointF(left.at + 0.5, left.middle()) };
}

// The largest distance from a corner of `expected` to the nearest corner found.
double worstCornerDistance(const SCorners& expected, const SCorners& found)
{
    double worst = 0;
    for (const QPointF& corner : expected) {
        double nearest = 1e9;
        for (const QPointF& candidate : found)
            nearest = std::min(nearest, std::hypot(candidate.x() - corner.x(), candidate.y() - corner.y()));
        worst = std::max(worst, nearest);
    }
    return worst;
}

std::string text(const SCorners& corners)
{
    std::string out;
    for (const QPointF& corner : corners)
        out += " (" + std::to_string(corner.x()) + ", " + std::to_string(corner.y()) + ")";
    return out;
}

// The luma of the file's first decoded frame, as a grey picture; null when none decodes.
QImage firstExportedFrame(const QString& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) != 0)
        return {};
    std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closeFormat(&format, avformat_close_input);
    if (avformat_find_stream_info(format, nullptr) < 0)
        return {};
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0)
        return {};
    const AVCodecParameters* parameters = format->streams[video]->codecpar;
    AVCodecContext* decoder = avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id));
    std::unique_ptr<AVCodecContext*, void (*)(AVCodecContext**)> freeDecoder(&decoder, avcodec_free_context);
    if (!decoder || avcodec_parameters_to_context(decoder, parameters) < 0
        || avcodec_open2(decoder, nullptr, nullptr) < 0)
        return {};
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    QImage luma;
    const auto take = [&] {
        if (!luma.isNull() || avcodec_receive_frame(decoder, frame.get()) != 0)
            return;
        luma = QImage(frame->width, frame->height, QImage::Format_Grayscale8);
        for (int y = 0; y < frame->height; ++y)
            std::copy_n(frame->data[0] + y * frame->linesize[0], frame->width, luma.scanLine(y));
    };
    while (luma.isNull() && av_read_frame(format, packet.get()) == 0) {
        if (packet->stream_index == video && avcodec_send_packet(decoder, packet.get()) == 0)
            take();
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(decoder, nullptr);
    take();
    return luma;
}

void typeIntoSlider(CTNDoubleSlider* slider, const QString& value)
{
    typeNumberAsUser(slider->findChild<QDoubleSpinBox*>(), value);
}

// The selection frame's corners in the overlay view's coordinates.
SCorners frameCorners(const CTNGraphicsRectItem& frame, const QGraphicsView& overlay)
{
    const QRectF box = frame.frameRect();
    SCorners corners;
    const QPointF inItem[] = { box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft() };
    for (int i = 0; i < 4; ++i)
        corners[i] = overlay.mapFromScene(frame.mapToScene(inItem[i]));
    return corners;
}

// The live window's own picture, with the overlay hidden for the grab.
QImage liveWindowPicture(CTNMainEditWindow* editor)
{
    QGraphicsView* overlay = editor->playerPanel()->graphicsView();
    overlay->hide();
    QTest::qWait(200);
    const QImage picture = monitorPicture(editor);
    overlay->show();
    return picture;
}

void driveTheTransform()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);

    // ---- The picture imported and dropped on the main row, then picked ----
    const QString folder = QDir::home().filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    const QString picture = writeFramedPicture(folder);
    CTNPageAsset* media = editor->browserPanel()->assetPage();
    answerFileDialogWith(folder, { QStringLiteral("framed.png") }, QStringLiteral("01-import-dialog"));
    clickAsUser(media->importTile());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !media->hasPendingProbes() && mediaTile(media, picture); }, kWaitMs));
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* row = list->mainTrackWidget();
    CTNIconItem* tile = mediaTile(media, picture);
    const QPoint rowStart(CTNTimelineWidgetManager::getInstance()->timeToRowX(0) + 30, row->height() / 2);
    ASSERT_TRUE(dragOnDisplay(tile->mapToGlobal(tile->rect().center()), row->mapToGlobal(rowStart)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->getClipCount() == 1; }, 5000));
    const QRect clip = CTNTrackWidget::clipRect(row->getClipDataByIndex(0));
    clickAsUser(list->viewport(), row->mapTo(list->viewport(), QPoint(clip.center().x(), row->height() / 2)));
    CTNPlayerPanel* monitor = editor->playerPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<CTNGraphicsRectItem*>(monitor->graphicsItem()); }, 5000))
        << "the picked clip gets its frame in the monitor";

    // ---- Turned and zoomed by typed values in the clip page ----
    CTNClipEditPanel* page = editor->editPanel()->clipEditPanel();
    auto* rotation = page->findChild<CTNDoubleSlider*>(QStringLiteral("slider_rotation"));
    auto* zoom = page->findChild<CTNDoubleSlider*>(QStringLiteral("slider_zoom"));
    ASSERT_TRUE(rotation && zoom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rotation->isVisible() && zoom->isVisible(); }, 5000));
    typeIntoSlider(rotation, QStringLiteral("30"));
    typeIntoSlider(zoom, QStringLiteral("0.4"));
    EXPECT_DOUBLE_EQ(rotation->value(), 30);
    EXPECT_DOUBLE_EQ(zoom->value(), 0.4);
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("02-turned-and-zoomed"));

    // ---- Moved by a drag of its frame in the monitor ----
    QGraphicsView* overlay = monitor->graphicsView();
    auto* frame = qobject_cast<CTNGraphicsRectItem*>(monitor->graphicsItem());
    ASSERT_TRUE(frame);
    EXPECT_DOUBLE_EQ(frame->rotation(), -30) << "the frame turns as the picture does, anticlockwise";
    const QPoint grip
        = overlay->viewport()->mapToGlobal(overlay->mapFromScene(frame->mapToScene(frame->frameRect().center())));
    ASSERT_TRUE(slideOnDisplay(grip, grip + QPoint(50, -15)));
    auto* x = page->findChild<CTNSpinBox*>(QStringLiteral("spinbox_X"));
    auto* y = page->findChild<CTNSpinBox*>(QStringLiteral("spinbox_Y"));
    ASSERT_TRUE(x && y);
    EXPECT_TRUE(QTest::qWaitFor([&] { return x->value() > 0 && y->value() > 0; }, 5000))
        << "a drag right and up moves the picture right and up: " << x->value() << ", " << y->value();
    frame = qobject_cast<CTNGraphicsRectItem*>(monitor->graphicsItem());
    ASSERT_TRUE(frame);
    const SCorners inOverlay = frameCorners(*frame, *overlay);

    // ---- The monitor's picture lies in its frame ----
    CVxLiveWindowWidget* live = monitor->liveWindow();
    SCorners inMonitor;
    for (int i = 0; i < 4; ++i)
        inMonitor[i] = live->mapFromGlobal(overlay->viewport()->mapToGlobal(inOverlay[i].toPoint()))
            + (inOverlay[i] - inOverlay[i].toPoint());
    QImage shown;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shown = liveWindowPicture(editor);
            return worstCornerDistance(inMonitor, brightCorners(shown)) <= kTolerance;
        },
        5000))
        << "frame" << text(inMonitor) << ", picture" << text(brightCorners(shown));
    saveScreenshot(shown, QStringLiteral("03-monitor-picture"));
    saveScreenshot(editor, QStringLiteral("04-moved"));

    // ---- The exported frame has the picture where the frame is ----
    const SVxProjVideoSettings& canvas = CTNEngineManager::instance()->getMainTimeline()->getVideoResolution();
    ASSERT_EQ(canvas.width * kExported.height(), canvas.height * kExported.width()) << "a 16:9 timeline";
    const double toExport = double(kExported.width()) / canvas.width;
    SCorners inExport;
    for (int i = 0; i < 4; ++i) {
        const CVxPointF onCanvas
            = live->mapViewToCanonical(CVxPointF { float(inMonitor[i].x()), float(inMonitor[i].y()) });
        inExport[i] = QPointF(
            kExported.width() / 2.0 + onCanvas.x * toExport, kExported.height() / 2.0 - onCanvas.y * toExport);
    }
    const QString output = exportThroughDialog(editor, 1, QStringLiteral("05-export"));
    ASSERT_FALSE(output.isEmpty());
    const QImage exported = firstExportedFrame(output);
    ASSERT_EQ(exported.size(), kExported);
    saveScreenshot(exported, QStringLiteral("06-exported-frame"));
    EXPECT_LE(worstCornerDistance(inExport, brightCorners(exported)), kTolerance)
        << "frame" << text(inExport) << ", picture" << text(brightCorners(exported));
}

TEST(TarneloClipTransformTest, TurnedZoomedAndMovedPictureShowsWhereItsFrameIs)
{
    EXPECT_EQ(runProgramSession(driveTheTransform), 0);
}

} // namespace
