/*
 * Keeps one picture, m_dragImage, and paints it at the widget's origin. The setters fill it either
 * by grabbing the view's rectangle from its track widget or by drawing a coloured block in
 * showBlock, then size the widget to the picture, move it to the given position and cut the
 * corners with a mask. Showing the widget is left to the caller.
 */
#include "CTNRubberWidget.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "TNTimeTexts.h"
#include "TNTimeUnits.h"

#include <QBitmap>
#include <QPainter>

namespace {

// What a list of dragged materials lasts: a single non-clip its own length, else the longer of its
// video and its audio clips laid end to end.
std::int64_t listLength(const QList<QSharedPointer<CTNClipData>>& views)
{
    // A lone view that is not a clip would come out as 0 below, where only video and audio clips
    // are added up.
    if (views.size() == 1 && views.first() && !views.first()->isClip())
        return views.first()->mediaLength;
    // Video clips of 2000 and 3000 ms with an audio clip of 4000 ms give the larger of 5000 and
    // 4000, so 5000.
    std::int64_t video = 0;
    std::int64_t audio = 0;
    for (const QSharedPointer<CTNClipData>& view : views) {
        if (view && view->kind == STNClipViewFields::kVideoClip)
            video += view->mediaLength;
        else if (view && view->kind == STNClipViewFields::kAudioClip)
            audio += view->mediaLength;
    }
    return qMax(video, audio);
}

} // namespace

CTNRubberWidget::CTNRubberWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CTNRubberWidget::paintEvent(QPaintEvent*)
{
    if (m_dragImage.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.drawPixmap(0, 0, m_dragImage);
}

void CTNRubberWidget::roundCorners(qreal radius)
{
    // In a mask, black pixels stay visible and white ones become transparent, so the black rounded
    // rectangle leaves out just the corners.
    QBitmap mask(m_dragImage.size());
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(mask.rect(), radius, radius);
    painter.end();
    m_dragImage.setMask(mask);
}

void CTNRubberWidget::setClipData(const CTNClipData* view, const QPoint& position)
{
    if (!view)
        return;
    if (view->ownerTrack) {
        // The grab renders the track widget itself, so the picture shows the clip as it is drawn
        // there, less one pixel at the top, right and bottom.
        m_dragImage = view->ownerTrack->grab(CTNTrackWidget::clipRect(view).adjusted(0, 1, -1, -1));
    } else if (view->isTransition()) {
        m_dragImage = QPixmap(view->viewWidth(), view->viewHeight());
        m_dragImage.fill(QColor(255, 255, 255, 125));
    }
    resize(m_dragImage.size());
    move(position);
    if (!m_dragImage.isNull())
        roundCorners(10);
}

void CTNRubberWidget::showBlock(const CTNClipData& view, const QRect& rect, const QPoint& position, const QString& text)
{
    // A rectangle 5 wide becomes 10, and one 9000 wide on a desktop of 1920 becomes 1920. The
    // inner qMax keeps the upper bound from falling below the lower one, as qBound requires.
    const int width = qBound(10, rect.width(), qMax(10, CTNTimelineWidgetManager::getDesktopWidth()));
    m_dragImage = QPixmap(width, qMax(1, rect.height()));
    m_dragImage.fill(CTNTrackWidget::clipColor(&view));
    resize(m_dragImage.size());
    move(position);
    // The corners are cut before the painter opens, because a pixmap's mask cannot be set while it
    // is being painted on.
    roundCorners(5);
    QPainter painter(&m_dragImage);
    QFont font = painter.font();
    // The point size shrinks as the display scale grows: a scale of 2 gives 4 points.
    font.setPointSizeF(8 / CTNTimelineWidgetManager::getInstance()->getDisplayScale());
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(8, 13), text);
}

void CTNRubberWidget::setDragPreview(const CTNClipData* view, const QPoint& position)
{
    if (!view)
        return;
    const QString length = view->isClip() ? formatTimeHHMMSS(tnMsToUs(view->mediaLength)) : QString();
    showBlock(*view, CTNTrackWidget::clipRect(view), position, view->displayName + QStringLiteral("  ") + length);
}

void CTNRubberWidget::setDragPreviewList(
    const QList<QSharedPointer<CTNClipData>>& views, const QPoint& position, const QRect& rect, int index)
{
    // An index outside the list or a null entry leaves the last picture and position as they were.
    if (index < 0 || index >= views.size() || !views[index])
        return;
    const CTNClipData& view = *views[index];
    showBlock(view, rect, position,
        view.displayName + QStringLiteral("...") + QStringLiteral("  ") + formatTimeHHMMSS(tnMsToUs(listLength(views))));
}
