#include "CTNTimelineNeedle.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "TNTimeUnits.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QPixmap headPicture(const char* path, int width)
{
    return QPixmap(QLatin1String(path)).scaled(width, 12, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool tracksEmpty()
{
    return CTNTimelineWidgetManager::getInstance()->isAllTracksEmpty();
}

// The end of the content, where the needle stops on the right.
qint64 contentEndMs()
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QSharedPointer<CTNTimeline> timeline = bridge ? bridge->getMainTimeline() : nullptr;
    return timeline ? tnUsToMs(timeline->getMaxOutPointExceptBackgroundTrack()) : 0;
}

} // namespace

CTNTimelineNeedle::CTNTimelineNeedle(QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(10);
    m_headPixmap = headPicture(":/res/images/timeline/timelineNeedleHead.png", 10);
    m_headHeight = m_headPixmap.height();
    move(95, 32);
    setAcceptDrops(true);
}

void CTNTimelineNeedle::setNeedleHeight(int height)
{
    m_height = height - 30;
    setFixedHeight(m_height);
    m_line = QLine(5, m_headHeight, 5, m_height - m_headHeight);
    update();
}

void CTNTimelineNeedle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing);
    const bool disabled = tracksEmpty();
    QColor colour = Qt::white;
    if (disabled) {
        colour = QColor(50, 50, 50);
        m_headPixmap = headPicture(":/res/images/timeline/timelineNeedleHead_disable.png", 9);
    } else if (m_attract) {
        colour = QColor(72, 72, 216);
        m_headPixmap = headPicture(":/res/images/timeline/sliderHand_attract.png", 10);
    } else {
        m_headPixmap = headPicture(":/res/images/timeline/timelineNeedleHead.png", 10);
    }
    painter.setPen(QPen(colour, 2.0));
    painter.drawLine(m_line);
    painter.drawPixmap(QRect(0, 0, 10, m_headHeight), m_headPixmap);
}

void CTNTimelineNeedle::mousePressEvent(QMouseEvent* event)
{
    if (!tracksEmpty() && (event->buttons() & Qt::LeftButton))
        emit signalNeedleMouseisPressed(true);
}

void CTNTimelineNeedle::mouseMoveEvent(QMouseEvent* event)
{
    if (tracksEmpty() || !(event->buttons() & Qt::LeftButton))
        return;
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    int x = mapToParent(event->pos()).x();
    x = qMax(x, state->getOrigin() - 5);
    x = qMin(x, state->timeToX(contentEndMs()));
    move(x - 5, y());
    emit needlePosChanged(x);
}

void CTNTimelineNeedle::mouseReleaseEvent(QMouseEvent* event)
{
    if (tracksEmpty())
        return;
    emit needleMoveStop();
    emit signalNeedleMouseisPressed(false);
    QWidget::mouseReleaseEvent(event);
}
