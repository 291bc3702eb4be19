/*
 * Draws the needle as a scaled head picture over a white vertical line, and recomputes the line
 * whenever setNeedleHeight sets the height or the widget is shown.
 */
#include "CTNTemplateNeedle.h"

#include <QDragEnterEvent>
#include <QPainter>

namespace {

constexpr int kNeedleWidth = 10;
constexpr int kHeadHeight = 12;

QPixmap headPicture()
{
    return QPixmap(QStringLiteral(":/res/images/timeline/timelineNeedleHead.png"))
        .scaled(kNeedleWidth, kHeadHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

CTNTemplateNeedle::CTNTemplateNeedle(QWidget* parent)
    : QWidget(parent)
    , m_head(headPicture())
    , m_headHeight(kHeadHeight)
{
    setObjectName(QStringLiteral("CTNTemplateNeedle"));
    setFixedWidth(kNeedleWidth);
    // Moved left by half its width, so that the line, at x 5 in the needle, lies over x 0 of the
    // parent.
    move(-kNeedleWidth / 2, 0);
    setAcceptDrops(true);
}

void CTNTemplateNeedle::layOutLine()
{
    m_line = QLine(kNeedleWidth / 2, m_headHeight, kNeedleWidth / 2, m_height - m_headHeight);
}

void CTNTemplateNeedle::setNeedleHeight(int height)
{
    m_height = height;
    setFixedHeight(height);
    layOutLine();
    update();
}

void CTNTemplateNeedle::showEvent(QShowEvent* event)
{
    // The height is read again because a layout or a plain resize may have changed it without
    // setNeedleHeight.
    m_height = height();
    layOutLine();
    QWidget::showEvent(event);
}

void CTNTemplateNeedle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.0));
    painter.drawLine(m_line);
    painter.drawPixmap(QRect(0, 0, kNeedleWidth, m_headHeight), m_head);
}

void CTNTemplateNeedle::dragEnterEvent(QDragEnterEvent* event)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    event->ignore();
}
