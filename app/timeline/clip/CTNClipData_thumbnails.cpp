// A clip view's thumbnail strip: which tiles it asks for, from the engine's cache or its engine,
// and the cache the row paints from.
#include "CTNClipData.h"

#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "SVxIcon.h"

#include <QDebug>

#include <cmath>

// A time of zero or more asks for that single tile; a negative one walks the whole strip. The walk
// takes just the tiles whose visibility equals visibleOnly, so on-screen and off-screen tiles are
// asked for by separate calls. Tiles found in the cache are stored at once, and the others arrive
// later through iconReady.
void CTNClipData::getIcons(bool visibleOnly, std::int64_t time)
{
    const bool playlist = CTNSDKCommonInterface::isM3u8File(filePath);
    // A plain picture needs no strip. A picture served as a playlist goes on and is fetched at
    // time 0 further down.
    if (isImage && !playlist)
        return;
    const bool cloudPicture = isImage;
    // Requests still open from an earlier call are given up, and the pending list is emptied with
    // them so that it doesn't block their keys from being asked for again.
    iconGetter.cancelIconRequests();
    pendingThumbnails.clear();
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();

    QList<std::int64_t> requests;
    if (time >= 0) {
        requests.append(time);
        pendingThumbnails.append(time);
    } else {
        // Source microseconds per 60 pixels.
        const std::int64_t widthTime = std::llround(kThumbnailWidth / state->getScale() * 1000);
        // A faster clip covers more source time in the same width. At a scale of 0.1 a tile spans
        // 600000 microseconds of timeline, and at speed 2 that is a step of 1200000 in the source.
        const auto step = static_cast<std::int64_t>(float(widthTime) * speed);
        const std::int64_t trimmed = (trimOut - trimIn) * 1000;
        // A trimmed part shorter than 0.3 of a tile gets no strip. The test for zero also protects
        // the division by step in the loop below.
        if (step <= 0 || step * 0.3 > trimmed)
            return;
        const double grid = float(state->getThumbnailInterval()) * speed;
        const bool windowSet = state->preloadStart() >= 0 && state->preloadEnd() > state->preloadStart();
        // Starts at the multiple of step at or before the trim, so the tiles stay on the same
        // source times while the clip is trimmed. With a step of 1200000 and a trim of 2500 ms,
        // the first tile is at 2400000.
        for (std::int64_t e = trimIn * 1000 / step * step; e < trimOut * 1000; e += step) {
            // Rounds the source time down to a coarser grid, so that tiles at slightly different
            // zooms share a cached picture. On a grid of 1000000, a tile at 2400000 uses the key
            // 2000000. Neighbouring tiles may get the same key, and the test below then asks for
            // it once.
            const std::int64_t key = static_cast<std::int64_t>(std::trunc(e / grid)) * static_cast<std::int64_t>(grid);
            if (pendingThumbnails.contains(key) || thumbnails.contains(key))
                continue;
            // Turns source time back into timeline microseconds: the distance from the trim
            // divided by the speed, plus the clip's start.
            const double position = (e - trimIn * 1000) / speed + inPoint * 1000.0;
            // Skips a tile that ends before the preload window or starts after it. Until a window
            // is set, no tile is skipped for this reason.
            if (windowSet
                && ((e + step - trimIn * 1000) / speed + inPoint * 1000.0 < state->preloadStart() * 1000.0
                    || position > state->preloadEnd() * 1000.0))
                continue;
            const bool visible
                = state->visibleStart() * 1000.0 <= position && position <= state->visibleEnd() * 1000.0;
            if (visible != visibleOnly)
                continue;
            pendingThumbnails.append(key);
            requests.append(key);
        }
    }
    pruneThumbnails(state->preloadStart(), state->preloadEnd());

    const int flags = time < 0 && state->getRulerStep() >= 300 ? 1 : 0;
    bool added = false;
    const CVxString path = CVxString::fromQString(filePath);
    for (std::int64_t key : qAsConst(requests)) {
        if (!resourceUrl.isEmpty()) {
            // A cached key can turn up here only for a single requested time, because the walk
            // over the strip has already left out cached ones.
            const auto cached = thumbnails.constFind(key);
            if (cached != thumbnails.constEnd()) {
                if (!cached->image.isNull()) {
                    storeThumbnail(key, cached->image);
                    added = true;
                }
            } else if (!getThumbnailForPublic(filePath, resourceUrl, cloudPicture ? 0 : key)) {
                qWarning() << "getIcons::getThumbnailForPublic failed!";
            }
            continue;
        }
        // While no address is known for the playlist, the code falls through and asks the engine
        // with the file path.
        if (playlist) {
            // Web media: its resource address is asked for on a later call.
            const QString address = CTNHttpGetEffectManager::getInstance()->resourceAddresses().value(filePath);
            if (!address.isEmpty()) {
                resourceUrl = address;
                continue;
            }
        }
        // The cache is asked with the same path, key and flags as the request, so a hit replaces
        // the request altogether.
        const CVxRefPtr<SVxIcon> icon = iconGetter.getIconFromCache(path, key, flags);
        if (icon && !icon->image.isNull()) {
            storeThumbnail(key, icon->image);
            added = true;
        } else {
            iconGetter.requestIcon(path, key, flags);
        }
    }
    if (added && ownerTrack)
        ownerTrack->update(CTNTrackWidget::clipRect(this));
}

void CTNClipData::storeThumbnail(std::int64_t key, const QImage& image)
{
    // Kept in the painter's own format: a row draws it on every paint without converting it.
    const QImage thumbnail = scaleThumbnail(image, kThumbnailWidth, kThumbnailHeight)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A picture that can't be scaled is not stored, and its key stays in the pending list.
    if (thumbnail.isNull())
        return;
    thumbnails.insert(key, SThumbnail { 0, thumbnail });
    pendingThumbnails.removeAll(key);
}

// Thins out the cache once it has grown past its limit. Tiles inside the given span stay, and so
// does one in five of the rest. A negative or reversed span means that the window isn't known yet,
// so nothing is dropped.
void CTNClipData::pruneThumbnails(std::int64_t start, std::int64_t end)
{
    if (thumbnails.size() <= kPruneAbove || start < 0 || end < 0 || end < start)
        return;
    int counter = 0;
    // The loop removes entries from the map, so it runs over a copy of the keys.
    const QList<std::int64_t> keys = thumbnails.keys();
    for (std::int64_t key : keys) {
        const std::int64_t ms = key / 1000;
        if (ms >= start && ms <= end)
            continue;
        // Of the keys outside the span, the first, sixth, eleventh and so on stay and the four
        // between them go: the counter returns to 0 at each kept key and then runs up to 5.
        if (counter % 5 == 0)
            counter = 0;
        else
            thumbnails.remove(key);
        ++counter;
    }
}

// Limits the repaint to the part of the view that lies in the preload window, instead of the whole
// clip.
QRect CTNClipData::thumbnailRepaintRect() const
{
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const int start = state->timeToRowX(state->preloadStart());
    const int x1 = start < 98 ? start : 0;
    const int x2 = state->timeToRowX(state->preloadEnd());
    const QRect view = CTNTrackWidget::clipRect(this);
    return view.intersected(QRect(QPoint(x1, view.top()), QPoint(x2, view.bottom())));
}

void CTNClipData::iconReady(SVxIcon* icon, std::int64_t time, std::int64_t)
{
    // Scaling is tried first so that a missing or empty picture causes neither a store nor a
    // repaint.
    if (!icon || scaleThumbnail(icon->image, kThumbnailWidth, kThumbnailHeight).isNull())
        return;
    // The time handed back is used as the cache key, which matches the key given to requestIcon.
    storeThumbnail(time, icon->image);
    if (ownerTrack)
        ownerTrack->update(thumbnailRepaintRect());
}
