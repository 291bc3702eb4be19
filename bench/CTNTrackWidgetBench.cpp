// The timeline editor's rows over a timeline of 500 items on 10 rows (video with transitions,
// sound, captions, stickers, effects) cut from 50 generated media files, with their thumbnails and
// waveforms delivered by the engines, rows 1920 pixels wide at 100 pixels a second:
// - TrackRowRepaint/Tn: every row paints itself (culling, layout, lookups and drawing) into one
//   picture; /QPainter: the same picture from bare QPainter calls (the rows' own drawing calls,
//   recorded once, replayed with nothing to find or lay out), the rows' copies of pixels they
//   rasterised once drawn as what they hold: a rounded rectangle per clip body, a line per run of a
//   waveform column. pixels_differ counts the pixels where the two pictures disagree.
// - TrackRowReload/Tn: every row's views made again from the model, the media information coming
//   from the streaming context's cache; /avformat: libavformat opening and probing each of the 50
//   files once.
// - TrackListLoad/Tn: the track list's rows made from the whole timeline (loadTimeline, as a
//   project is opened, thumbnails asked for later), media information cached; compare with
//   TrackRowReload/avformat.
// - TrackListScroll/Tn: one horizontal scroll step of the track list at 1920 pixels (the offset,
//   the time windows, the visible thumbnails and the repaint); compare with
//   TrackRowRepaint/QPainter.
// - TimelinePanelZoom/Tn: one zoom step of the timeline panel over the same rows (the slider's
//   value to a scale, the ruler's ticks, the rows re-laid with thumbnails asked for on the new
//   grid, what changed repainted), in and out in turn; TimelinePanelAutoScroll/Tn: one tick of the
//   panel's scroll at an edge (the needle following the edge seeks) with its repaint. Compare both with TrackRowRepaint/QPainter.
// - TrackListDragStep/Tn: one mouse move of a clip dragged along an overlay row of the shown list
//   and back (moveStep with its placement tests and attraction, then the repaint of what it
//   changed); no peer, the step is to take at most 8 ms.
// - TrackRowPlacement/Tn: the placement questions of drag steps at 1000 times: the view at the
//   time and whether a clip's span fits there, on each of the 10 rows, and the nearest item edge
//   within 10 px over all rows (findAttractTime); /BoostICL: the same answers from a Boost.ICL
//   interval map of each row's spans. found, fits and edge_sum add up the answers: alike but for
//   the edges, which the rows capture by whole pixels and the peer by milliseconds.
#include "CBenchFolder.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNTimeLineWidget.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "TNBenchMainTimeline.h"
#include "VxBenchApplication.h"
#include "VxBenchAvformatProbe.h"
#include "VxTestMedia.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollBar>
#include <QSlider>

#include <benchmark/benchmark.h>
#include <boost/icl/interval_map.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kRowWidth = 1920;
constexpr int kVideoFiles = 35;
constexpr int kSoundFiles = 15;
constexpr int kOverlayTracks = 4;
constexpr int kSoundTracks = 3;
constexpr int kMainClips = 100;
constexpr int kOverlayClips = 55;
constexpr int kSoundClips = 40;
constexpr int kFloatingItems = 20;
constexpr std::int64_t kClipUs = 800000;

struct SRoundedRect {
    QRectF rect;
    qreal radius = 0;
};

// One drawing call of a row, with the painter state it was made in.
struct SDrawCall {
    QPen pen;
    QBrush brush;
    QFont font;
    QTransform transform;
    // The clip as the painter held it, when it changed before the call.
    bool clipChanged = false;
    bool clipped = false;
    QRegion clip;
    std::variant<QRectF, QLineF, QPainterPath, SRoundedRect, std::pair<QRectF, QImage>, std::pair<QPointF, QString>>
        shape;
    QRectF source;
};

// A paint engine that keeps every call made to it, so that a row's drawing can be replayed by
// bare QPainter calls. The rows copy clip bodies and waveforms from pixels rasterised once; those
// copies are kept as the calls that draw their pixels straight.
class CRecordingEngine : public QPaintEngine {
public:
    CRecordingEngine()
        : QPaintEngine(AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyFont)
            m_font = state.font();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            m_clipChanged = true;
            m_clipped = state.painter()->hasClipping();
            m_clip = m_clipped ? state.painter()->clipRegion() * state.painter()->transform() : QRegion();
        }
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int index = 0; index < count; ++index)
            keep(rects[index]);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int index = 0; index < count; ++index)
            keep(lines[index]);
    }
    void drawPath(const QPainterPath& path) override { keep(path); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QVector<QPointF>(points, points + count)));
        keep(path);
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        const QImage image = pixmap.toImage();
        if (isRoundedBlock(pixmap, image)) {
            // The block's pixels start a pixel in from the copy's corner.
            const QColor colour = image.pixelColor(image.width() / 2, image.height() / 2);
            SDrawCall& call = keep(SRoundedRect { target.adjusted(1, 1, -1, -1), 5 });
            call.pen = Qt::NoPen;
            call.brush = colour;
            return;
        }
        drawImage(target, image, source, Qt::AutoColor);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override
    {
        if (!keepAsLines(target.topLeft(), image)) {
            SDrawCall& call = keep(std::pair(target, image));
            call.source = source;
        }
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        SDrawCall& call = keep(std::pair(point, item.text()));
        call.font = item.font();
    }

    std::vector<SDrawCall> calls;

private:
    // One of the rows' rounded clip bodies: the pixmap its colour and size are kept under.
    static bool isRoundedBlock(const QPixmap& pixmap, const QImage& image)
    {
        if (image.width() < 3 || image.height() < 3)
            return false;
        const QRgb colour = image.pixel(image.width() / 2, image.height() / 2);
        const QSize block = image.size() - QSize(2, 2);
        const QString key = QStringLiteral("roundedBlock-%1-%2x%3").arg(colour, 0, 16).arg(block.width()).arg(block.height());
        QPixmap kept;
        return QPixmapCache::find(key, &kept) && kept.cacheKey() == pixmap.cacheKey();
    }
    // Lines of one opaque colour on transparency (a waveform's image) are kept as a line for each
    // run of pixels down a column.
    bool keepAsLines(const QPointF& at, const QImage& image)
    {
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        QRgb colour = 0;
        bool seeThrough = false;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb pixel = pixels.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    seeThrough = true;
                else if (qAlpha(pixel) != 255 || (colour != 0 && pixel != colour))
                    return false;
                else
                    colour = pixel;
            }
        }
        if (!seeThrough || colour == 0)
            return false;
        const QPen pen(QColor::fromRgba(colour), 1);
        for (int x = 0; x < pixels.width(); ++x) {
            for (int y = 0; y < pixels.height(); ++y) {
                if (qAlpha(pixels.pixel(x, y)) == 0)
                    continue;
                const int top = y;
                while (y + 1 < pixels.height() && qAlpha(pixels.pixel(x, y + 1)) != 0)
                    ++y;
                SDrawCall& call = keep(QLineF(at + QPointF(x, top), at + QPointF(x, y)));
                call.pen = pen;
                call.brush = Qt::NoBrush;
            }
        }
        return true;
    }

    template <typename Shape> SDrawCall& keep(Shape shape)
    {
        calls.push_back({ m_pen, m_brush, m_font, m_transform, m_clipChanged, m_clipped, m_clip, std::move(shape),
            QRectF() });
        m_clipChanged = false;
        return calls.back();
    }

    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QTransform m_transform;
    bool m_clipChanged = false;
    bool m_clipped = false;
    QRegion m_clip;
};

class CRecordingDevice : public QPaintDevice {
public:
    explicit CRecordingDevice(QSize size)
        : m_size(size)
    {
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<SDrawCall>& calls() { return m_engine.calls; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return m_size.width() * m_size.height() > 0 ? 1 : 0;
        }
    }

private:
    QSize m_size;
    mutable CRecordingEngine m_engine;
};

void replay(QPainter& painter, const std::vector<SDrawCall>& calls)
{
    for (const SDrawCall& call : calls) {
        if (call.clipChanged) {
            painter.resetTransform();
            if (call.clipped)
                painter.setClipRegion(call.clip);
            else
                painter.setClipping(false);
        }
        painter.setTransform(call.transform);
        painter.setPen(call.pen);
        painter.setBrush(call.brush);
        if (const auto* rect = std::get_if<QRectF>(&call.shape)) {
            painter.drawRect(*rect);
        } else if (const auto* line = std::get_if<QLineF>(&call.shape)) {
            painter.drawLine(*line);
        } else if (const auto* path = std::get_if<QPainterPath>(&call.shape)) {
            painter.drawPath(*path);
        } else if (const auto* rounded = std::get_if<SRoundedRect>(&call.shape)) {
            painter.drawRoundedRect(rounded->rect, rounded->radius, rounded->radius);
        } else if (const auto* image = std::get_if<std::pair<QRectF, QImage>>(&call.shape)) {
            painter.drawImage(image->first, image->second, call.source);
        } else if (const auto* text = std::get_if<std::pair<QPointF, QString>>(&call.shape)) {
            painter.setFont(call.font);
            painter.drawText(text->first, text->second);
        }
    }
}

class CTimelineFixture {
public:
    static CTimelineFixture& instance()
    {
        static CTimelineFixture fixture;
        return fixture;
    }

    CBenchFolder folder { "track-rows" };
    std::vector<std::string> files;
    CTNEngineManager* bridge = nullptr;
    QSharedPointer<CTNTimeline> timeline;
    std::vector<std::unique_ptr<CTNTrackWidget>> rows;
    QSize sheetSize;
    bool ready = false;

    // Every row painted into the picture, one under the other.
    void paintRows(QPaintDevice& target)
    {
        QPainter painter(&target);
        int y = 0;
        for (const std::unique_ptr<CTNTrackWidget>& row : rows) {
            row->render(&painter, QPoint(0, y), QRegion(), QWidget::RenderFlags());
            y += row->height();
        }
    }
    void reload()
    {
        for (const std::unique_ptr<CTNTrackWidget>& row : rows) {
            if (!row->getTrack())
                continue;
            row->clearClipDatas();
            row->loadClips();
        }
        for (CTNTrackWidget* row : { effectRow, captionRow })
            row->clearClipDatas();
        effectRow->loadModelObjects(effects);
        captionRow->loadModelObjects(captionItems);
    }

private:
    CTimelineFixture()
    {
        benchEnsureApplication();
        for (int index = 0; index < kVideoFiles; ++index) {
            STestVideoSpec media;
            const int shape = index % 3;
            media.width = shape == 1 ? 240 : 320;
            media.height = shape == 1 ? 320 : (shape == 2 ? 180 : 240);
            media.frameCount = 25;
            media.withAudio = index % 2 == 0;
            files.push_back(folder.path() + "/video" + std::to_string(index) + ".mp4");
            if (!VxWriteTestVideo(files.back(), media))
                return;
        }
        for (int index = 0; index < kSoundFiles; ++index) {
            files.push_back(folder.path() + "/sound" + std::to_string(index) + ".m4a");
            if (!VxWriteTestAudio(files.back(), 48000, 2, 1000))
                return;
        }
        bridge = CTNEngineManager::instance();
        timeline = benchFreshMainTimeline(*bridge);
        if (!timeline || !build())
            return;
        deliver();
        ready = true;
    }

    QString videoFile(int clip) const { return QString::fromStdString(files[std::size_t(clip % kVideoFiles)]); }
    QString soundFile(int clip) const
    {
        return QString::fromStdString(files[std::size_t(kVideoFiles + clip % kSoundFiles)]);
    }

    bool build()
    {
        CTNVideoTrack* main = timeline->appendVideoTrack();
        if (!main)
            return false;
        for (int clip = 0; clip < kMainClips; ++clip)
            if (!main->appendClip(videoFile(clip), 0, kClipUs))
                return false;
        for (int join = 0; join + 1 < kMainClips; join += 2)
            if (CTNVideoTransition* fade = main->setBuiltinTransition(join, QStringLiteral("Fade")))
                fade->setDuration(300000, 1);
        std::vector<CTNTrack*> tracks = { main };
        for (int track = 0; track < kOverlayTracks; ++track) {
            CTNVideoTrack* overlay = timeline->appendVideoTrack();
            if (!overlay)
                return false;
            for (int clip = 0; clip < kOverlayClips; ++clip)
                overlay->addClip(videoFile(clip + track), (clip * 1000 + track * 100) * 1000, 0, kClipUs, QString(),
                    QString(), QString(), QString());
            tracks.push_back(overlay);
        }
        for (int track = 0; track < kSoundTracks; ++track) {
            CTNAudioTrack* sound = timeline->appendAudioTrack();
            if (!sound)
                return false;
            for (int clip = 0; clip < kSoundClips; ++clip)
                sound->addClip(soundFile(clip + track), clip * 1000000, 0, kClipUs, QString(), QString(), QString(),
                    QString());
            tracks.push_back(sound);
        }
        for (int item = 0; item < kFloatingItems; ++item) {
            if (CTNTimelineFilter* fx
                = timeline->addBuiltinTimelineVideoFx(item * 2000000, 1500000, QStringLiteral("Box Blur")))
                effects.insert(item, fx);
            if (CTNTimelineCaption* caption = timeline->addModularCaption(
                    QStringLiteral("Caption %1").arg(item), (item * 2000 + 500) * 1000, 1200000))
                captionItems.insert(item, caption);
        }

        CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
        // An editing zoom: a second of 30 frames every 100 pixels, 19 seconds in view.
        state->setScale(0.1);
        state->setRulerStep(30);
        state->setRulerTickSpacing(100);
        state->setAllTracksEmpty(false);
        const auto addRow = [this](int kind, CTNTrack* track, int height) {
            rows.push_back(std::make_unique<CTNTrackWidget>(kind));
            rows.back()->setTrack(track);
            rows.back()->resize(kRowWidth, height);
            return rows.back().get();
        };
        captionRow = addRow(CTNTrackWidget::kCaptionRow, nullptr, 26);
        captionRow->loadModelObjects(captionItems);
        CTNTrackWidget* stickers = addRow(CTNTrackWidget::kStickerRow, nullptr, 26);
        // Stickers as the gestures place them: the fixture installs no sticker package.
        for (int item = 0; item < kFloatingItems; ++item) {
            auto view = QSharedPointer<CTNClipData>::create();
            view->kind = STNClipViewFields::kSticker;
            view->setTimeRange(item * 2000 + 500, item * 2000 + 1700, false);
            view->trimOut = view->mediaLength = view->length();
            stickers->insertClipData(item, view);
        }
        effectRow = addRow(CTNTrackWidget::kEffectRow, nullptr, 26);
        effectRow->loadModelObjects(effects);
        for (int track = kOverlayTracks; track >= 1; --track)
            addRow(CTNTrackWidget::kVideoRow, tracks[std::size_t(track)], 70)->loadClips();
        addRow(CTNTrackWidget::kMainRow, main, 70)->loadClips();
        for (int track = 0; track < kSoundTracks; ++track)
            addRow(CTNTrackWidget::kAudioRow, tracks[std::size_t(1 + kOverlayTracks + track)], 50)->loadClips();
        int height = 0;
        for (const std::unique_ptr<CTNTrackWidget>& row : rows)
            height += row->height();
        sheetSize = QSize(kRowWidth, height);
        state->updateVisibleRange(rows.back().get(), true);
        return true;
    }

    // The thumbnails and waveforms of every view in the preload window, from the engines.
    void deliver()
    {
        for (const std::unique_ptr<CTNTrackWidget>& row : rows)
            row->refreshVisibleIcons(true);
        QImage sheet(sheetSize, QImage::Format_ARGB32_Premultiplied);
        const auto arrived = [this] {
            for (const std::unique_ptr<CTNTrackWidget>& row : rows)
                for (const QSharedPointer<CTNClipData>& view : row->clipDatas())
                    if (!view->pendingThumbnails.isEmpty())
                        return false;
            return true;
        };
        // Painting asks for the waveforms; a file without sound never answers one.
        for (int round = 0; round < 20 && !arrived(); ++round) {
            paintRows(sheet);
            benchPumpUntil(arrived, 3000);
        }
        paintRows(sheet);
        benchPumpUntil([] { return false; }, 2000);
    }

    CTNTrackWidget* effectRow = nullptr;
    CTNTrackWidget* captionRow = nullptr;
    QMultiMap<int, QObject*> effects;
    QMultiMap<int, QObject*> captionItems;
};

void TrackRowRepaintTn(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    QImage sheet(fixture.sheetSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        sheet.fill(Qt::black);
        fixture.paintRows(sheet);
        benchmark::DoNotOptimize(sheet.constBits());
    }
}

void TrackRowRepaintQPainter(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    CRecordingDevice recorder(fixture.sheetSize);
    fixture.paintRows(recorder);
    const std::vector<SDrawCall> calls = recorder.calls();
    QImage sheet(fixture.sheetSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        sheet.fill(Qt::black);
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        replay(painter, calls);
        painter.end();
        benchmark::DoNotOptimize(sheet.constBits());
    }
    QImage ours(fixture.sheetSize, QImage::Format_ARGB32_Premultiplied);
    ours.fill(Qt::black);
    fixture.paintRows(ours);
    std::int64_t differing = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            differing += ours.pixel(x, y) != sheet.pixel(x, y);
    state.counters["pixels_differ"] = double(differing);
    state.counters["calls"] = double(calls.size());
    const auto callsOf = [&calls](auto shape) {
        return double(std::count_if(calls.begin(), calls.end(), [](const SDrawCall& call) {
            return std::holds_alternative<decltype(shape)>(call.shape);
        }));
    };
    state.counters["rounded_rects"] = callsOf(SRoundedRect());
    state.counters["images"] = callsOf(std::pair<QRectF, QImage>());
}

void TrackRowReloadTn(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    for (auto _ : state)
        fixture.reload();
    int views = 0;
    for (const std::unique_ptr<CTNTrackWidget>& row : fixture.rows)
        views += row->getClipCount();
    state.counters["views"] = views;
}

void TrackRowReloadAvformat(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    for (auto _ : state) {
        if (!benchProbeWithAvformat(fixture.files)) {
            state.SkipWithError("a file could not be opened");
            return;
        }
    }
}

// A list over the fixture's timeline, shown so that it really repaints.
std::unique_ptr<CTNTrackListWidget> shownTrackList(CTimelineFixture& fixture)
{
    auto list = std::make_unique<CTNTrackListWidget>();
    list->resize(kRowWidth, fixture.sheetSize.height());
    list->show();
    list->loadTimeline(fixture.timeline.data(), true);
    benchPumpUntil([] { return false; }, 200);
    return list;
}

void TrackListLoadTn(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    const std::unique_ptr<CTNTrackListWidget> list = shownTrackList(fixture);
    for (auto _ : state)
        list->loadTimeline(fixture.timeline.data(), true);
    state.counters["rows"] = list->count();
}

void TrackListScrollTn(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    const std::unique_ptr<CTNTrackListWidget> list = shownTrackList(fixture);
    int offset = 0;
    for (auto _ : state) {
        // A wheel step sideways, back and forth over the first minute.
        offset = (offset + 120) % 6000;
        list->setHorizontalOffset(offset);
        list->viewport()->repaint();
    }
    list->setHorizontalOffset(0);
}

// The panel over the fixture's timeline at its editing zoom (a tenth of a pixel per millisecond),
// shown so that it really repaints.
std::unique_ptr<CTNTimeLineWidget> shownPanel(CTimelineFixture& fixture)
{
    auto panel = std::make_unique<CTNTimeLineWidget>(nullptr, nullptr);
    panel->resize(kRowWidth, fixture.sheetSize.height() + 160);
    panel->show();
    panel->setTimeline(fixture.timeline.data());
    panel->setScrollLengthFromDuration(fixture.timeline->getMaxOutPointExceptBackgroundTrack());
    panel->resetZoom();
    auto* slider = panel->findChild<QSlider*>(QStringLiteral("rulerSlider"));
    const double m = slider->minimum();
    const double range = slider->maximum() - m;
    slider->setValue(int(m + range * std::pow((0.1 * 1000000 - m) / range, 0.25)));
    benchPumpUntil([] { return false; }, 300);
    return panel;
}

// Paints what the step changed, as the window system's next frame would.
void repaintChanged(QWidget& window)
{
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
}

void TimelinePanelZoomTn(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    const std::unique_ptr<CTNTimeLineWidget> panel = shownPanel(fixture);
    bool zoomIn = true;
    for (auto _ : state) {
        if (zoomIn)
            panel->on_smallSlider_clicked();
        else
            panel->on_bigSlider_clicked();
        zoomIn = !zoomIn;
        repaintChanged(*panel);
    }
    state.counters["scale"] = CTNTimelineWidgetManager::getInstance()->getScale();
}

void TimelinePanelAutoScrollTn(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    const std::unique_ptr<CTNTimeLineWidget> panel = shownPanel(fixture);
    auto* bar = panel->findChild<QScrollBar*>(QStringLiteral("scrollBar"));
    const int right = panel->width() - 1;
    panel->autoScrollAt(right);
    for (auto _ : state) {
        // Back and forth over the whole length: at an end the pointer goes to the other edge.
        if (bar->value() >= bar->maximum())
            panel->autoScrollAt(0);
        else if (bar->value() <= bar->minimum())
            panel->autoScrollAt(right);
        panel->autoScrollStep();
        repaintChanged(*panel);
    }
    panel->onClipMovingStop();
    state.counters["step_px"] = (bar->maximum() - bar->minimum()) / 1000;
}

void TrackListDragStepTn(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    const std::unique_ptr<CTNTrackListWidget> list = shownTrackList(fixture);
    CTNTimelineWidgetManager* editor = CTNTimelineWidgetManager::getInstance();
    editor->m_snapEnabled = true;
    CTNTrackWidget* overlay = nullptr;
    for (int row = 1; row + 1 < list->count() && !overlay; ++row)
        if (list->trackWidgetAt(row)->getTrackType() == CTNTrackWidget::kVideoRow)
            overlay = list->trackWidgetAt(row);
    CTNClipData* clip = overlay ? overlay->getClipDataByIndex(10) : nullptr;
    if (!clip) {
        state.SkipWithError("no overlay clip");
        return;
    }
    QWidget* viewport = list->viewport();
    const QPoint start = overlay->mapTo(viewport, CTNTrackWidget::clipRect(clip).center());
    const auto send = [viewport](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    QPoint at = start;
    for (auto _ : state) {
        // Along 120 px of the row and back: into the neighbours' places too.
        step = (step + 1) % 80;
        at = start + QPoint((step < 40 ? step : 80 - step) * 3, 0);
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        repaintChanged(*list);
    }
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // The fixture's timeline stays as it was for the other rows.
    while (CTNCommandManager::instance()->undo()) {
    }
}

// The times the placement questions are asked at, over the first 100 seconds.
std::vector<std::int64_t> placementTimes()
{
    std::vector<std::int64_t> times;
    std::uint32_t seed = 12345;
    for (int index = 0; index < 1000; ++index) {
        seed = seed * 1664525u + 1013904223u;
        times.push_back(std::int64_t(seed % 100000u));
    }
    return times;
}

// A view of the kind the row takes, in no row, whose span is asked about.
QSharedPointer<CTNClipData> probeFor(const CTNTrackWidget& row)
{
    auto probe = QSharedPointer<CTNClipData>::create();
    switch (row.getTrackType()) {
    case CTNTrackWidget::kAudioRow:
        probe->kind = STNClipViewFields::kAudioClip;
        break;
    case CTNTrackWidget::kCaptionRow:
        probe->kind = 5;
        break;
    case CTNTrackWidget::kStickerRow:
        probe->kind = STNClipViewFields::kSticker;
        break;
    case CTNTrackWidget::kEffectRow:
        probe->kind = STNClipViewFields::kTimelineEffect;
        break;
    default:
        probe->kind = STNClipViewFields::kVideoClip;
    }
    return probe;
}

constexpr std::int64_t kProbeLength = 800;
// 10 px at the fixture's 0.1 px/ms.
constexpr std::int64_t kCaptureMs = 100;

struct SPlacementAnswers {
    std::int64_t found = 0;
    std::int64_t fits = 0;
    std::int64_t edges = 0;
};

void TrackRowPlacementTn(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    const std::unique_ptr<CTNTrackListWidget> list = shownTrackList(fixture);
    // The needle out of reach: every answer comes from the rows.
    CTNTimelineWidgetManager::getInstance()->m_needleTime = 1000000000;
    std::vector<CTNTrackWidget*> rows;
    std::vector<QSharedPointer<CTNClipData>> probes;
    for (int row = 1; row + 1 < list->count(); ++row) {
        rows.push_back(list->trackWidgetAt(row));
        probes.push_back(probeFor(*rows.back()));
    }
    const std::vector<std::int64_t> times = placementTimes();
    SPlacementAnswers answers;
    for (auto _ : state) {
        answers = SPlacementAnswers();
        for (const std::int64_t time : times) {
            for (std::size_t row = 0; row < rows.size(); ++row) {
                answers.found += rows[row]->getClipDataAtTime(time) ? 1 : 0;
                answers.fits += rows[row]->canMoveClipTo(probes[row].data(), time, time + kProbeLength) ? 1 : 0;
            }
            std::int64_t target = -1;
            list->findAttractTime(nullptr, time, &target, false);
            answers.edges += target;
        }
        benchmark::DoNotOptimize(answers);
    }
    CTNTimelineWidgetManager::getInstance()->m_needleTime = 0;
    state.counters["found"] = double(answers.found);
    state.counters["fits"] = double(answers.fits);
    state.counters["edge_sum"] = double(answers.edges);
}

void TrackRowPlacementBoostIcl(benchmark::State& state)
{
    CTimelineFixture& fixture = CTimelineFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("the timeline could not be made");
        return;
    }
    using SpanMap = boost::icl::interval_map<std::int64_t, int>;
    using Span = SpanMap::interval_type;
    const std::unique_ptr<CTNTrackListWidget> list = shownTrackList(fixture);
    std::vector<SpanMap> rows;
    for (int row = 1; row + 1 < list->count(); ++row) {
        SpanMap spans;
        int index = 0;
        for (const QSharedPointer<CTNClipData>& view : list->trackWidgetAt(row)->clipDatas())
            spans += std::make_pair(Span::right_open(view->inPoint, view->outPoint), ++index);
        rows.push_back(std::move(spans));
    }
    const std::vector<std::int64_t> times = placementTimes();
    SPlacementAnswers answers;
    for (auto _ : state) {
        answers = SPlacementAnswers();
        for (const std::int64_t time : times) {
            std::int64_t nearest = -1;
            std::int64_t distance = -1;
            for (const SpanMap& spans : rows) {
                answers.found += spans.find(time) != spans.end() ? 1 : 0;
                answers.fits += boost::icl::intersects(spans, Span::right_open(time, time + kProbeLength)) ? 0 : 1;
                // An item's in point within reach, else its out point; the nearest wins.
                for (auto at = spans.lower_bound(Span::closed(time - kCaptureMs, time - kCaptureMs));
                     at != spans.end() && boost::icl::lower(at->first) <= time + kCaptureMs; ++at) {
                    const std::int64_t in = boost::icl::lower(at->first);
                    const std::int64_t out = boost::icl::upper(at->first);
                    const std::int64_t edge = std::abs(in - time) <= kCaptureMs ? in
                        : std::abs(out - time) <= kCaptureMs                    ? out
                                                                                : -1;
                    if (edge >= 0 && (distance < 0 || std::abs(edge - time) < distance)) {
                        nearest = edge;
                        distance = std::abs(edge - time);
                    }
                }
            }
            answers.edges += nearest;
        }
        benchmark::DoNotOptimize(answers);
    }
    state.counters["found"] = double(answers.found);
    state.counters["fits"] = double(answers.fits);
    state.counters["edge_sum"] = double(answers.edges);
}

} // namespace

BENCHMARK(TrackRowRepaintTn)->Name("TrackRowRepaint/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(TrackRowRepaintQPainter)->Name("TrackRowRepaint/QPainter")->Unit(benchmark::kMillisecond);
BENCHMARK(TrackRowReloadTn)->Name("TrackRowReload/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(TrackRowReloadAvformat)->Name("TrackRowReload/avformat")->Unit(benchmark::kMillisecond);
BENCHMARK(TrackListLoadTn)->Name("TrackListLoad/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(TrackListScrollTn)->Name("TrackListScroll/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(TimelinePanelZoomTn)->Name("TimelinePanelZoom/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(TimelinePanelAutoScrollTn)->Name("TimelinePanelAutoScroll/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(TrackListDragStepTn)->Name("TrackListDragStep/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(TrackRowPlacementTn)->Name("TrackRowPlacement/Tn")->Unit(benchmark::kMicrosecond);
BENCHMARK(TrackRowPlacementBoostIcl)->Name("TrackRowPlacement/BoostICL")->Unit(benchmark::kMicrosecond);
