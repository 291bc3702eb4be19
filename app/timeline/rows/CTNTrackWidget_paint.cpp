// A row's picture: its background or the empty timeline's tip, the main row's sound switch, one
// body per view with its labels and badges, the transition icons and the selection frames. Drawn
// from the views and the editor state on every paint (the bodies' rounded blocks and the waveforms'
// lines are copied from what they looked like last).
#include "CTNTrackWidget.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "TNRoundedBlocks.h"
#include "TNTimeTexts.h"

#include <QCache>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QSet>
#include <QStaticText>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QColor kRowBackground(36, 36, 37);
const QColor kLabelShade(0, 0, 0, 51);

QFont labelFont(float displayScale)
{
    QFont font;
    font.setPointSizeF(8 / displayScale);
    return font;
}

// Text widths are measured in an 8-point font whatever the display scale.
const QFontMetrics& measuringMetrics()
{
    static const QFontMetrics metrics = [] {
        QFont font;
        font.setPointSize(8);
        return QFontMetrics(font);
    }();
    return metrics;
}

// The duration box holds the widest clock text.
int durationBoxWidth()
{
    static const int width = measuringMetrics().boundingRect(QStringLiteral("00:00:00")).adjusted(-7, 0, 6, 0).width();
    return width;
}

// An image drawn into a rectangle cut to a box shows its left part.
void drawCutPixmap(QPainter* painter, const QRect& target, const QPixmap& image, int fullWidth)
{
    if (target.isEmpty() || image.isNull())
        return;
    if (target.width() < fullWidth)
        painter->drawPixmap(target, image.copy(0, 0, target.width() * image.width() / fullWidth, image.height()));
    else
        painter->drawPixmap(target, image);
}

QPixmap tipImage(const QSize& rowSize)
{
    QPixmap image;
    const QString key = QStringLiteral("trackTip-%1x%2").arg(rowSize.width()).arg(rowSize.height());
    if (!QPixmapCache::find(key, &image)) {
        image = QPixmap(QStringLiteral(":/res/images/timeline/track_tip.png"))
                    .scaled(rowSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, image);
    }
    return image;
}

// The labels' glyphs shaped for one font, and the height of its line (0 before the first label).
struct SShapedLabels {
    QFont font;
    qreal lineHeight = 0;
    QCache<QString, QStaticText> glyphs { 4096 };
};

SShapedLabels& shapedLabels()
{
    static SShapedLabels labels;
    return labels;
}

// Glyphs shaped under one application's fonts cannot be drawn under the next one's (the program's
// tests run one after another in a process): they go while the application's fonts are still there.
void forgetShapedLabels()
{
    shapedLabels().glyphs.clear();
    shapedLabels().lineHeight = 0;
}

// A single line in its box, left-aligned and centred in height, cut at the box when it is not known
// to fit. It is drawn at the place the box's layout would give it, from its shaped glyphs kept
// while the font and the application stay: laying out and shaping every label of every clip on
// every paint costs more than drawing them.
void drawLabel(QPainter* painter, const QRect& box, const QString& text, int textWidth)
{
    SShapedLabels& labels = shapedLabels();
    if (labels.lineHeight == 0)
        qAddPostRoutine(forgetShapedLabels);
    if (labels.lineHeight == 0 || painter->font() != labels.font) {
        labels.font = painter->font();
        const QFontMetricsF metrics(labels.font);
        labels.lineHeight = std::ceil(metrics.ascent() + metrics.descent());
        labels.glyphs.clear();
    }
    QStaticText* glyphs = labels.glyphs.object(text);
    if (!glyphs) {
        glyphs = new QStaticText(text);
        glyphs->setTextFormat(Qt::PlainText);
        glyphs->prepare(QTransform(), labels.font);
        labels.glyphs.insert(text, glyphs);
    }
    const bool cut = textWidth > box.width();
    if (cut) {
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
    }
    painter->drawStaticText(QPointF(box.x(), box.y() + (box.height() - labels.lineHeight) / 2), *glyphs);
    if (cut)
        painter->restore();
}

// The names of the clips in view, measured once: shaping a name costs as much as drawing it.
int nameWidth(const QString& name)
{
    static QCache<QString, int> widths(4096);
    if (const int* known = widths.object(name))
        return *known;
    const int width = measuringMetrics().horizontalAdvance(name);
    widths.insert(name, new int(width));
    return width;
}

int rightEdge(const QRect& rect)
{
    return rect.x() + rect.width();
}

} // namespace

bool CTNTrackWidget::meetsPreloadWindow(const CTNClipData* view) const
{
    const std::int64_t start = m_timelineManager->preloadStart();
    const std::int64_t end = m_timelineManager->preloadEnd();
    if (start < 1 || end < 1)
        return true;
    return view->outPoint >= start && end >= view->inPoint;
}

void CTNTrackWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Lines, marks and corners stay on whole pixels: no antialiasing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRegion region = event->region();

    if (m_trackType == kMainRow && m_clips.views().isEmpty() && m_timelineManager->isAllTracksEmpty()) {
        paintEmptyTip(&painter);
        return;
    }
    if (m_frozen) {
        painter.fillRect(rect(), kRowBackground);
    } else if (m_highlighted) {
        const int left = std::clamp(m_timelineManager->timeToRowX(0), 0, 98);
        painter.setPen(QPen(QColor(86, 86, 90), 1));
        painter.setBrush(kRowBackground);
        painter.drawRoundedRect(rect().adjusted(left, 0, 0, -1), 2, 2);
    }
    if (m_trackType == kMainRow && !m_timelineManager->isAllTracksEmpty())
        painter.drawPixmap(
            muteButtonRect(), m_timelineManager->m_mainTrackMuted ? m_muteButtonPixmap : m_unmuteButtonPixmap);

    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_clips.views()))
        if (view->visible && meetsPreloadWindow(view.data()))
            paintClipData(&painter, region, view.data());

    // A selected clip's frame covers the transitions at both its ends.
    QSet<int> hidden;
    const QList<CTNClipData*> selection = m_timelineManager->selection();
    for (CTNClipData* view : selection) {
        if (view->ownerTrack != this || view->isTransition() || !meetsPreloadWindow(view))
            continue;
        const int index = indexOfClipData(view);
        for (int before : { index, index - 1 })
            if (const int transition = indexOfTransitionAfterIndex(before); transition >= 0)
                hidden.insert(transition);
        paintSelectionFrame(&painter, region, view);
    }
    if (!isVideoRow())
        return;
    for (int index = 0; index < m_transitionList.size(); ++index) {
        CTNClipData* view = m_transitionList[index].data();
        const auto* left = static_cast<const CTNClipData*>(view->leftItem);
        if (hidden.contains(index) || !meetsPreloadWindow(view) || (left && left->placeholder))
            continue;
        paintTransition(&painter, region, view, view->selected);
    }
    for (CTNClipData* view : selection)
        if (view->ownerTrack == this && view->isTransition() && meetsPreloadWindow(view))
            paintSelectionFrame(&painter, region, view);
}

void CTNTrackWidget::paintEmptyTip(QPainter* painter)
{
    const QRect frame = rect().adjusted(98, 1, -1, -1);
    QPen dashed(QColor(54, 54, 54), 1);
    dashed.setDashPattern({ 4, 4 });
    painter->setPen(dashed);
    painter->setBrush(QColor(39, 39, 42));
    painter->drawRoundedRect(frame, 4, 4);
    const QRect icon(frame.left() + 10, (frame.height() - 20) / 2, 16, 20);
    painter->drawPixmap(icon, tipImage(size()));
    painter->setPen(QColor(112, 112, 112));
    const QRect text(rightEdge(icon) + 10, 0, frame.width() - icon.width() - 20, frame.height());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QCoreApplication::translate("CTNTrackWidget", "Start editing with drag asset here"));
}

void CTNTrackWidget::paintClipData(QPainter* painter, const QRegion& region, CTNClipData* view)
{
    QRect body = clipRect(view);
    body.setWidth(std::max(body.width(), 1));
    if (!region.intersects(body))
        return;
    if (view->placeholder) {
        drawRoundedBlock(painter, body, QColor(80, 80, 80));
        return;
    }
    if (view->selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(clipColor(view));
        painter->drawRect(body);
    } else {
        drawRoundedBlock(painter, body, clipColor(view));
    }
    if (body.width() <= 10)
        return;
    switch (m_trackType) {
    case kMainRow:
    case kVideoRow:
        paintVideoClip(painter, body, view);
        break;
    case kAudioRow:
        paintAudioClip(painter, body, view);
        break;
    case kCaptionRow:
        paintCaptionClip(painter, body, view);
        break;
    case kStickerRow:
        paintLabelIcon(painter, body, view->stickerIcon.isNull() ? m_stickerPixmap : view->stickerIcon);
        paintAnimationMarks(painter, view);
        break;
    default:
        paintEffectClip(painter, body, view);
        break;
    }
    paintKeyframes(painter, body, view);
}

void CTNTrackWidget::paintLabelIcon(QPainter* painter, const QRect& rect, const QPixmap& icon) const
{
    drawCutPixmap(painter, QRect(rect.x() + 5, 5, 16, 16).intersected(rect), icon, 16);
}

void CTNTrackWidget::paintItemName(QPainter* painter, const QRect& rect, const QString& name)
{
    const int iconRight = rect.x() + 5 + 16;
    painter->setFont(labelFont(m_timelineManager->getDisplayScale()));
    painter->setPen(Qt::white);
    const QRect box = QRect(iconRight + 5, 5, rightEdge(rect) - iconRight - 5, 16).intersected(rect);
    // A caption's text may hold several lines, laid out in the box.
    if (name.contains(QLatin1Char('\n')))
        painter->drawText(box, Qt::AlignVCenter, name);
    else
        drawLabel(painter, box, name, m_timelineManager->getDisplayScale() >= 1 ? nameWidth(name) : INT_MAX);
}

void CTNTrackWidget::paintCaptionClip(QPainter* painter, const QRect& rect, CTNClipData* view)
{
    const QPixmap& icon = view->kind == STNClipViewFields::kCompoundCaption ? m_compoundCaptionPixmap : m_captionPixmap;
    paintLabelIcon(painter, rect, icon);
    paintItemName(painter, rect, view->displayName);
    paintAnimationMarks(painter, view);
}

void CTNTrackWidget::paintEffectClip(QPainter* painter, const QRect& rect, CTNClipData* view)
{
    const QPixmap* icon = &m_effectPixmap;
    if (view->kind == STNClipViewFields::kTimelineFilter)
        icon = &m_filterPixmap;
    else if (view->kind == STNClipViewFields::kAdjustment)
        icon = &m_adjustPixmap;
    paintLabelIcon(painter, rect, *icon);
    paintItemName(painter, rect, view->displayName);
}

QString CTNTrackWidget::durationLabelOf(const CTNClipData* view)
{
    // The clip's own length on the timeline: a changed speed makes it other than its source's.
    return formatTimeHHMMSS(view->length() * 1000);
}

void CTNTrackWidget::paintMediaLabels(QPainter* painter, const QRect& rect, CTNClipData* view)
{
    QString name = view->displayName;
    if (isVideoRow() && view->isFreeze)
        name = QCoreApplication::translate("CTNTrackWidget", "FreezeClip");
    else if (name.isEmpty())
        name = QFileInfo(view->filePath).fileName();
    const QString duration = durationLabelOf(view);

    painter->setFont(labelFont(m_timelineManager->getDisplayScale()));
    painter->setPen(Qt::white);
    painter->setBrush(kLabelShade);
    const QRect band(rect.x() + 8, 1, rect.width() - 10, 16);
    const QRect box = QRect(rect.x() + 8, 1, durationBoxWidth(), 16).intersected(band);
    QPainterPath shade;
    shade.addRoundedRect(box, 2, 2);
    painter->fillPath(shade, kLabelShade);
    // Clock texts are as wide as the widest one while the labels are not drawn larger.
    const bool measured = duration.size() == 8 && m_timelineManager->getDisplayScale() >= 1;
    drawLabel(painter, box.adjusted(7, 0, 0, 0), duration, measured ? durationBoxWidth() - 13 : INT_MAX);

    int last = rightEdge(box);
    const auto badge = [&](const QPixmap& image, bool shaded) {
        const QRect place = QRect(last + 4, 1, 16, 16).intersected(band);
        if (place.isEmpty())
            return;
        if (shaded) {
            QPainterPath path;
            path.addRoundedRect(place, 2, 2);
            painter->fillPath(path, kLabelShade);
        }
        drawCutPixmap(painter, place, image, 16);
        last = rightEdge(place);
    };
    if (isVideoRow()) {
        if (view->hasTaggedEffect)
            badge(m_effectMarkPixmap, false);
        if (view->hasTaggedFilter)
            badge(m_filterMarkPixmap, false);
        if (view->originalSoundOff && !view->isImage && !view->isFreeze)
            badge(m_clipMutePixmap, true);
    }
    painter->setBrush(Qt::NoBrush);
    const int width = nameWidth(name);
    const QRect text = QRect(last + 4, 1, width + 2, 16).intersected(band);
    drawLabel(painter, text, name, m_timelineManager->getDisplayScale() >= 1 ? width : INT_MAX);
}

void CTNTrackWidget::paintVideoClip(QPainter* painter, const QRect& rect, CTNClipData* view)
{
    paintMediaLabels(painter, rect, view);
    if (!paintThumbnailStrip(painter, rect, view))
        return;
    if (m_timelineManager->m_templateEditMode)
        paintReplaceableMark(painter, rect, view);
    if (!view->isImage && !view->isFreeze)
        paintWaveform(painter, rect, view);
    paintAnimationMarks(painter, view);
}

void CTNTrackWidget::paintAudioClip(QPainter* painter, const QRect& rect, CTNClipData* view)
{
    paintMediaLabels(painter, rect, view);
    paintWaveform(painter, rect, view);
    paintAnimationMarks(painter, view);
}

void CTNTrackWidget::paintReplaceableMark(QPainter* painter, const QRect& rect, CTNClipData* view)
{
    const QColor fill(227, 71, 89);
    const QFontMetrics& metrics = measuringMetrics();
    const int top = (rect.height() - 20) / 2;
    const QRect area(rect.x() + 5, top, rect.width() - 5, 20);
    const QString replaceable = QCoreApplication::translate("CTNTrackWidget", "Replacable");
    const QRect fullCheck(rect.x() + 10, top + 4, 12, 12);
    const QRect fullText(rightEdge(fullCheck) + 10, top, metrics.horizontalAdvance(replaceable) + 2, 20);
    // 65 px holds only a short translation: the box grows to its text, 5 px beyond it, so that the
    // word is never cut inside a clip wide enough to show it.
    // A clip too narrow for the word shows the check box alone rather than a cut word.
    const int wordWidth = qMax(65, rightEdge(fullText) + 5 - (rect.x() + 5));
    const bool wordFits = wordWidth <= area.width();
    const int markWidth = wordFits ? wordWidth : rightEdge(fullCheck) + 5 - (rect.x() + 5);
    const QRect mark = QRect(rect.x() + 5, top, markWidth, 20).intersected(area);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(mark, 4, 4);
    const QRect check = fullCheck.intersected(mark);
    drawCutPixmap(painter, check, view->footageReplaceable ? m_checkedPixmap : m_uncheckedPixmap, 12);

    painter->setFont(labelFont(m_timelineManager->getDisplayScale()));
    painter->setPen(Qt::white);
    if (wordFits)
        painter->drawText(fullText, Qt::AlignVCenter | Qt::TextSingleLine, replaceable);
    if (view->templateGroupLabel.isEmpty())
        return;
    const int labelWidth = metrics.horizontalAdvance(view->templateGroupLabel);
    const QRect group = QRect(rightEdge(mark) + 5, top, labelWidth + 10, 20).intersected(area);
    painter->setPen(Qt::NoPen);
    painter->drawRoundedRect(group, 4, 4);
    painter->setPen(Qt::white);
    painter->drawText(QRect(group.left() + 5, top, labelWidth + 2, 20).intersected(group),
        Qt::AlignVCenter | Qt::TextSingleLine, view->templateGroupLabel);
}

void CTNTrackWidget::paintSelectionFrame(QPainter* painter, const QRegion& region, CTNClipData* view)
{
    if (view->placeholder || (view->isTransition() && !view->hasTransition))
        return;
    const int left = m_timelineManager->timeToRowX(view->inPoint);
    const int right = m_timelineManager->timeToRowX(view->outPoint);
    const QRect frame = QRect(left, 0, right - left, view->viewHeight()).adjusted(-10, 0, 9, 0);
    if (!region.intersects(frame))
        return;
    const QRect leftHandle(frame.topLeft(), QSize(10, frame.height()));
    const QRect rightHandle(frame.x() + frame.width() - 10, 0, 10, frame.height());
    QPainterPath handles;
    handles.setFillRule(Qt::WindingFill);
    handles.addRoundedRect(leftHandle, 2, 2);
    handles.addRect(leftHandle.left() + 5, leftHandle.top(), 5, leftHandle.height());
    handles.addRoundedRect(rightHandle, 2, 2);
    handles.addRect(rightHandle.left(), rightHandle.top(), 5, rightHandle.height());
    painter->fillPath(handles, Qt::white);

    painter->setPen(QPen(Qt::white, 2));
    painter->drawLine(leftHandle.x() + 10, leftHandle.y(), rightHandle.x(), rightHandle.y());
    painter->drawLine(
        leftHandle.x() + 10, leftHandle.y() + frame.height(), rightHandle.x(), rightHandle.y() + frame.height());
    painter->setPen(QPen(QColor(212, 212, 212), 1));
    for (const QRect& handle : { leftHandle, rightHandle }) {
        const int x = handle.x() + handle.width() / 2;
        const int y = handle.y() + (handle.height() - 6) / 2;
        painter->drawLine(x, y, x, y + 6);
    }
}

void CTNTrackWidget::paintTransition(QPainter* painter, const QRegion& region, CTNClipData* view, bool selected)
{
    const auto* previous = static_cast<const CTNClipData*>(view->leftItem);
    const int index = indexOfClipData(previous);
    const CTNClipData* next = getClipDataByIndex(index + 1);
    if (!previous || index < 0 || !next || previous->viewWidth() <= 20 || next->viewWidth() <= 20)
        return;
    QRect place = clipRect(view);
    if (place.width() <= 20) {
        const int grow = (20 - place.width()) / 2;
        place.adjust(-grow, 0, grow, 0);
    }
    if (!region.intersects(place))
        return;
    place.setRight(place.right() - 1);
    if (view->hasTransition && selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, 100));
        painter->drawRoundedRect(place, 5, 5);
    }
    const QRect icon((place.width() - 20) / 2 + place.x(), (place.height() - 20) / 2, 20, 20);
    painter->drawPixmap(icon, view->hasTransition ? m_transitionPixmap : m_transitionNonePixmap);
}
