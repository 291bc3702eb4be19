// What a clip body shows inside: the strip of thumbnails, the waveform, the animation marks and
// the keyframes of the selected item. Missing thumbnails and waveforms are asked for and the row
// repaints when they arrive; painting never waits for them.
#include "CTNTrackWidget.h"

#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNEditorSteps.h"

#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTile = CTNClipData::kThumbnailWidth;
// Below the labels and badges, which occupy 16 pixels from y = 1.
constexpr int kTileTop = 18;
constexpr int kTileHeight = CTNClipData::kThumbnailHeight;

// The animation marks' keys.
constexpr int kInMark = 5;
constexpr int kOutMark = 6;
constexpr int kLoopMark = 7;

QPixmap keyframeIcon(const QString& name)
{
    QPixmap icon;
    const QString path = QStringLiteral(":/res/images/timeline/") + name;
    // The resource path is the cache key, so loading and scaling are repeated only if the cache
    // has dropped the icon.
    if (!QPixmapCache::find(path, &icon)) {
        icon = QPixmap(path).scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(path, icon);
    }
    return icon;
}

// The thumbnail nearest at or after the key, else the last one; null when the view has none.
QImage thumbnailAt(const CTNClipData& view, std::int64_t key)
{
    if (view.thumbnails.isEmpty())
        return QImage();
    auto at = view.thumbnails.lowerBound(key);
    // Stepping back is valid because the map is not empty. With keys 0, 2000 and 4000, a key of
    // 2500 gives the picture at 4000, and so does 5000.
    if (at == view.thumbnails.end())
        --at;
    return at->image;
}

QImage firstThumbnail(const CTNClipData& view)
{
    // Goes in key order and passes over entries whose picture is null.
    for (const CTNClipData::SThumbnail& thumbnail : view.thumbnails)
        if (!thumbnail.image.isNull())
            return thumbnail.image;
    return QImage();
}

// A head too short for its line reaches one pixel past it.
void drawMark(QPainter* painter, int key, int x0, int x1, int y)
{
    painter->drawLine(x0, y, x1, y);
    if (key == kInMark || key == kLoopMark) {
        // With x0 = 10 and x1 = 11 the head starts at 10 instead of 8, and its tip moves to 12 so
        // that it still slants.
        const int tip = x1 - 3 < x0 ? x1 + 1 : x1;
        painter->drawLine(std::max(x1 - 3, x0), y - 3, tip, y);
    }
    // A loop mark gets both ends: the head above and this tail.
    if (key == kOutMark || key == kLoopMark) {
        const int tail = x0 + 3 > x1 ? x0 - 1 : x0;
        painter->drawLine(tail, y, std::min(x0 + 3, x1), y - 3);
    }
}

} // namespace

// False means there is no strip to show; paintVideoClip then also leaves out the replaceable mark,
// the waveform and the animation marks. Tiles still missing from a moving clip's strip do not make
// it false.
bool CTNTrackWidget::paintThumbnailStrip(QPainter* painter, const QRect& rect, CTNClipData* view)
{
    float cursor = float(rect.left());
    if (view->isImage || view->isFreeze) {
        QImage image;
        // A still image is fetched by its path from the manager. Freeze frames and m3u8 files use
        // the view's own thumbnails, and one at the trim start is requested if there is none and
        // nothing is pending.
        if (view->isImage && !CTNSDKCommonInterface::isM3u8File(view->filePath)) {
            image = m_timelineManager->getImageThumbnail(view->filePath);
        } else {
            image = firstThumbnail(*view);
            if (image.isNull() && view->pendingThumbnails.isEmpty())
                view->getIcons(true, view->trimIn * 1000);
        }
        if (image.isNull())
            return false;
        // One picture fills the whole body, repeated tile by tile.
        while (rect.right() > cursor) {
            if (cursor + kTile <= rect.right()) {
                painter->drawImage(QRect(int(cursor), kTileTop, kTile, kTileHeight), image);
                cursor += kTile;
            } else {
                const int width = int(rect.right() - cursor);
                // The last tile takes only the left part of the picture, so it is cut rather than
                // squeezed.
                painter->drawImage(QRect(int(cursor), kTileTop, width, kTileHeight), image, QRect(0, 0, width, kTileHeight));
                break;
            }
        }
        return true;
    }

    const double scale = m_timelineManager->getScale();
    const float speed = view->speed;
    // Source time covered by one tile, in microseconds; the scale is pixels per millisecond. A 50
    // pixel tile at scale 0.05 would cover 1,000,000, or 2,000,000 at speed 2.
    const auto step = static_cast<std::int64_t>(float(qRound64(kTile / scale * 1000)) * speed);
    const std::int64_t sourceStart = view->trimIn * 1000;
    const std::int64_t sourceEnd = view->trimOut * 1000;
    // A step of zero would never advance the loop below and would break its remainder. A source
    // shorter than three tenths of a tile gets no strip.
    if (step <= 0 || 0.3 * step > sourceEnd - sourceStart)
        return false;
    // A request on its way is not asked again: asking cancels what is pending.
    if (view->thumbnails.isEmpty() && view->pendingThumbnails.isEmpty())
        view->getIcons(true, -1);

    const std::int64_t preloadStart = m_timelineManager->preloadStart();
    const std::int64_t preloadEnd = m_timelineManager->preloadEnd();
    // Until both ends of the preload window are set, no tile is skipped, the same rule as in
    // meetsPreloadWindow.
    const bool windowSet = preloadStart >= 1 && preloadEnd >= 1;
    const double grid = double(m_timelineManager->getThumbnailInterval()) * speed;
    const auto gridStep = static_cast<std::int64_t>(grid);
    const double inUs = view->inPoint * 1000.0;
    const int limit = rect.right() + 1;
    bool first = true;
    // A tile drawn with a neighbour's picture, as after a trim into source the strip never showed.
    bool missing = false;
    for (std::int64_t source = sourceStart; source < sourceEnd;) {
        int width = kTile;
        // The tile's span on the timeline in microseconds: the distance into the source shrinks
        // with speed, then the in point is added.
        const double spanStart = (source - sourceStart) / speed + inUs;
        const double spanEnd = (source + step - sourceStart) / speed + inUs;
        const bool skipped = view->inPoint > 0 && windowSet
            && (spanEnd < preloadStart * 1000.0 || spanStart > preloadEnd * 1000.0);
        // A skipped tile draws nothing and looks up no thumbnail, but still advances source and
        // cursor at the end of the loop.
        if (!skipped) {
            int visiblePart = 0;
            if (first) {
                // Tiles lie on multiples of the step, so their borders hold still in the source
                // while the start is trimmed. A start of 2,300,000 with a step of 1,000,000 goes
                // back to 2,000,000; at scale 0.05 and speed 1, visiblePart is the 15 pixels
                // hidden before the trim.
                const std::int64_t rem = source % step;
                if (rem > 0) {
                    source -= rem;
                    visiblePart = int(std::floor(scale * (rem / speed) / 1000));
                }
                width = visiblePart > 0 ? kTile - visiblePart : kTile;
                first = false;
            }
            // Rounds the source time down to the thumbnail grid, widened by speed. With an
            // interval of 1,000,000 and speed 1.5, a source of 4,000,000 falls in cell 2 and gives
            // key 3,000,000.
            const std::int64_t key = gridStep > 0 ? static_cast<std::int64_t>(source / grid) * gridStep : source;
            missing = missing || !view->thumbnails.contains(key);
            // A missing key still gets a neighbour's picture, so the strip has no hole while the
            // right one is on its way.
            const QImage image = thumbnailAt(*view, key);
            if (!image.isNull()) {
                if (visiblePart > 0) {
                    const int x0 = m_timelineManager->timeToRowX(view->inPoint);
                    const auto tileEnd
                        = static_cast<std::int64_t>(((source + step) / 1000.0 - view->trimIn) / speed + view->inPoint);
                    // The width comes from the row positions of the tile's two ends, so the next
                    // tile, placed by its own time, starts where this one stops. The picture's
                    // right part is drawn, since its left part lies before the trim.
                    width = m_timelineManager->timeToRowX(tileEnd) - x0;
                    const int shown = cursor + width > limit ? int(limit - cursor) : width;
                    painter->drawImage(QRect(x0, kTileTop, shown, kTileHeight), image,
                        QRect(kTile - width, 0, shown, kTileHeight));
                } else {
                    const auto tileTime
                        = static_cast<std::int64_t>((source / 1000.0 - view->trimIn) / speed + view->inPoint);
                    // Placed from its time and not from the cursor, so rounding does not add up
                    // along the clip; the cursor only tells where the body's right end cuts the
                    // tile.
                    const int x = m_timelineManager->timeToRowX(tileTime);
                    const int shown = cursor + kTile > limit ? int(limit - cursor) : width;
                    painter->drawImage(QRect(x, kTileTop, shown, kTileHeight), image, QRect(0, 0, shown, kTileHeight));
                }
            }
        }
        source += step;
        cursor += width;
    }
    // One request after the loop serves all the gaps found in it.
    if (missing && view->pendingThumbnails.isEmpty())
        view->getIcons(true, -1);
    return true;
}

// Draws one short line per pixel column from stored pairs of low and high samples, for the trimmed
// part of the source only. Until the samples are there it just requests them.
void CTNTrackWidget::paintWaveform(QPainter* painter, const QRect& rect, CTNClipData* view)
{
    if (view->originalSoundOff)
        return;
    if (view->waveformNeedsRequest) {
        // One request at a time: a repaint while it runs asks nothing again.
        if (view->waveformRequestId == 0)
            view->waveformRequestId = view->getWaveform();
        return;
    }
    const std::int64_t perPair = view->samplesPerGroup;
    const std::vector<float>& left = view->leftSamples;
    const std::int64_t pairs = std::int64_t(left.size()) / 2;
    // Rules out the zero divisors used below as well as an empty waveform.
    if (perPair <= 0 || pairs == 0 || view->waveformScale <= 0 || view->mediaLength <= 0)
        return;
    const bool audio = view->kind == STNClipViewFields::kAudioClip;
    // An audio clip uses the row's height below its labels, a video clip a low band; both stand on
    // the row's bottom edge and are scaled by waveformScale.
    const int base = audio ? height() - 19 : 17;
    const int band = int(float(base) * view->waveformScale);
    const QRect area(rect.left() + 1, height() - band - 1, rect.width() - 3, band);
    if (area.width() <= 0 || band <= 0)
        return;
    const double total = double(view->audioSampleCount);
    // The trim becomes a range of samples by proportion. For a media length of 10000 and 480000
    // samples, a trim of 2500 to 7500 gives start 120000 and count 240000.
    const int start = int(double(view->trimIn) / view->mediaLength * total);
    const int count = int(double(view->trimOut - view->trimIn) / view->mediaLength * total);
    if (count == 0)
        return;
    // Only video rows leave out the columns outside the preload window, and only when that window
    // is set.
    const bool clipToWindow = isVideoRow() && m_timelineManager->preloadStart() >= 1 && m_timelineManager->preloadEnd() >= 1;
    const int windowLeft = std::min(0, m_timelineManager->timeToRowX(m_timelineManager->preloadStart()));
    const int windowRight = m_timelineManager->timeToRowX(m_timelineManager->preloadEnd());
    const int top = area.top();
    // Maps a sample to a distance from the band's top: 1 gives 0, 0 gives half the band and -1 the
    // whole band.
    const auto offset = [band](float sample) { return qRound((1 - (sample + 1) * 0.5) * band); };
    // Lines from the band's left edge, rasterised again only when they change.
    QVector<QLine> lines;
    lines.reserve(area.width() + 1);
    for (int column = 0; column <= area.width(); ++column) {
        const int x = area.left() + column;
        if (clipToWindow && (x < windowLeft || x > windowRight))
            continue;
        const int sample = qRound(double(column) / area.width() * count + start);
        // Each pair stands for perPair samples: with 480, sample 240000 is pair 500, whose low is
        // at index 1000 and high at 1001.
        const std::int64_t pair = sample / perPair;
        // Columns past the loaded samples stay empty instead of reading beyond the vector.
        if (pair >= pairs)
            continue;
        const float high = left[2 * pair + 1];
        const float low = left[2 * pair];
        int y1 = std::max(top + offset(high), top);
        if (y1 < 56 && view->kind == STNClipViewFields::kVideoClip)
            y1 = 67;
        else
            y1 = y1 + band / 2 - 3;
        // The added half band can push the low end under the area, so it is held at the bottom
        // edge.
        const int y2 = std::min(top + offset(low) + band / 2 - 3, area.bottom());
        // The x is the column, not the row position, so scrolling a clip that the window does not
        // cut leaves the lines unchanged; draw places them at the area's left.
        lines.append(QLine(column, y1, column + 1, y2));
    }
    view->waveformLines.draw(painter, QPoint(area.left(), 0), lines, QColor(audio ? "#165A72" : "#1D4983"));
}

void CTNTrackWidget::paintAnimationMarks(QPainter* painter, CTNClipData* view)
{
    // Marks are hidden while the clip is being trimmed.
    if (view->trimming)
        return;
    // Only video clips count as media here. An audio clip takes the other path, where
    // itemAnimationMarks returns an empty map for it.
    const bool media = view->kind == STNClipViewFields::kVideoClip;
    if (media && !isVideoRow())
        return;
    // Milliseconds by mark key.
    const QMap<int, double> marks = media ? clipAnimationMarks(*view) : itemAnimationMarks(*view);
    if (marks.isEmpty())
        return;
    QRect rect = clipRect(view);
    rect.setWidth(std::max(rect.width(), 1));
    painter->setPen(QPen(Qt::white, 1));
    const double scale = m_timelineManager->getScale();
    for (auto mark = marks.cbegin(); mark != marks.cend(); ++mark) {
        // Pixels per millisecond times milliseconds: 600 at scale 0.05 is 30 pixels.
        const int width = int(std::floor(scale * mark.value()));
        int x0 = rect.x();
        // The out animation ends with the clip, so its mark is laid back from the right edge; the
        // others start at the left.
        if (mark.key() == kOutMark)
            x0 = rect.right() - width;
        else if (media && mark.key() == kLoopMark)
            x0 = rect.x() + 1;
        // Keeps a video clip's very short mark from running backwards: a width of 0 gives a single
        // point at x0.
        const int x1 = media ? std::max(x0 + width - 1, x0) : x0 + width - 1;
        drawMark(painter, mark.key(), x0, x1, media ? 65 : 21);
    }
}

QMap<int, double> CTNTrackWidget::clipAnimationMarks(const CTNClipData& view)
{
    QMap<int, double> marks;
    // A view without a model clip, or with another type of one, ends as a null property and gets
    // no marks.
    auto* clip = qobject_cast<CTNVideoClip*>(view.getModelClip());
    const CTNVideoClipFilter* property = clip ? clip->getPropertyVideoFx() : nullptr;
    if (!property)
        return marks;
    const TNEditorSteps::ClipAnimations animations = TNEditorSteps::clipAnimationsOf(*property);
    // The loop shares the in animation's length, and a non-empty attachment decides which mark
    // stands for it, so a clip never shows both. Dividing by 1000 gives the milliseconds that
    // paintAnimationMarks expects.
    if (animations.in > 0)
        marks.insert(property->getAttachment(QStringLiteral("Animationloop")).isEmpty() ? kInMark : kLoopMark,
            animations.in / 1000);
    if (animations.out > 0)
        marks.insert(kOutMark, animations.out / 1000);
    return marks;
}

// A renderer caption's or a sticker's in, out and loop animations that have a package and a length.
QMap<int, double> CTNTrackWidget::itemAnimationMarks(const CTNClipData& view)
{
    QMap<int, double> marks;
    // These durations go in undivided, unlike those of clips.
    const auto add = [&marks](int key, const QString& id, int length) {
        if (!id.isEmpty() && length > 0)
            marks.insert(key, length);
    };
    // Kinds other than this one and the sticker leave the map empty, and so does a model object of
    // an unexpected type.
    if (view.kind == STNClipViewFields::kFirstCaption + 1) {
        if (const auto* caption = qobject_cast<const CTNTimelineCaption*>(view.getFirstModelObject())) {
            add(kInMark, caption->getCaptionInAnimationId(), caption->getInAnimationDuration());
            add(kOutMark, caption->getCaptionOutAnimationId(), caption->getOutAnimationDuration());
            add(kLoopMark, caption->getCaptionAnimationId(), caption->getAnimationPeriod());
        }
    } else if (view.kind == STNClipViewFields::kSticker) {
        if (const auto* sticker = qobject_cast<const CTNTimelineSticker*>(view.getFirstModelObject())) {
            add(kInMark, sticker->getInAnimationId(), sticker->getInAnimationDuration());
            add(kOutMark, sticker->getOutAnimationId(), sticker->getOutAnimationDuration());
            add(kLoopMark, sticker->getPeriodAnimationId(), sticker->getAnimationPeriod());
        }
    }
    return marks;
}

void CTNTrackWidget::paintKeyframes(QPainter* painter, const QRect& rect, CTNClipData* view)
{
    // Keyframes are shown for selected items only.
    if (!view->selected || view->keyframes.isEmpty())
        return;
    const CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
    const auto draw = [&](std::int64_t key, const QString& otherIcon) {
        // Keys are microseconds from the clip's start: 1,500,000 in a clip at 4000 stands at 5500
        // on the timeline.
        const std::int64_t time = key / 1000 + view->inPoint;
        // A keyframe that a trim or a drag has put outside the clip is not drawn; one exactly on
        // either edge is.
        if (time < view->inPoint || time > view->outPoint)
            return;
        // The needle is compared in milliseconds from the clip's start, without the in point.
        // During a trim no keyframe is shown as current.
        const bool atNeedle = !view->trimming && relay->isNeedleAtTime(key / 1000);
        const int x = m_timelineManager->timeToRowX(time);
        painter->drawPixmap(QRect(x - 10, rect.height() / 2 - 10, 20, 20),
            keyframeIcon(atNeedle ? QStringLiteral("keyframe_curTimetimeline.png") : otherIcon));
    };
    // Unselected keyframes come first, so that selected ones lie on top where icons overlap.
    for (auto key = view->keyframes.cbegin(); key != view->keyframes.cend(); ++key)
        if (!view->selectedKeyframes.contains(key.key()))
            draw(key.key(), QStringLiteral("keyframe_timeline.png"));
    // During a drag the dragged keys take the place of the selected ones, and the offset, in the
    // same unit as the keys, shows them where they would land.
    const QList<std::int64_t>& chosen = view->draggedKeyframes.isEmpty() ? view->selectedKeyframes : view->draggedKeyframes;
    for (std::int64_t key : chosen)
        draw(key + view->keyframeDragOffset, QStringLiteral("keyframe_selecttimeline.png"));
}
