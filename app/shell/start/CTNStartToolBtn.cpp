/*
 * Places an icon and a caption on a tool button and paints the box behind them itself, without the
 * base class's painting. The button filters its own events: entering and leaving swap the fill
 * colour and ask for a repaint, in which paintEvent reads that colour.
 */
#include "CTNStartToolBtn.h"

#include "CTNLabelIcon.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor kRestFill(37, 37, 37);
const QColor kHoverFill(51, 51, 51);

} // namespace

CTNStartToolBtn::CTNStartToolBtn(QWidget* parent)
    : QToolButton(parent)
    , m_fill(kRestFill)
{
    m_icon = new CTNLabelIcon(this);
    m_icon->setFixedSize(20, 20);
    m_icon->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/btn_add_home.png")));
    m_caption = new QLabel(this);
    m_caption->setFixedHeight(21);
    m_caption->setAlignment(Qt::AlignCenter);
    // A press on the caption must reach the button below it to count as a click.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setStyleSheet(QStringLiteral("color: #ffffff;font-size: 12px;font-weight:500;"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The three stretches share the height that the icon (20) and caption (21) leave: at 114
    // pixels the remaining 73 split into exactly 32, 10 and 31.
    layout->addStretch(32);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addStretch(10);
    layout->addWidget(m_caption);
    layout->addStretch(31);
    installEventFilter(this);
}

void CTNStartToolBtn::setCaptionText(const QString& text)
{
    m_caption->setText(text);
}

QString CTNStartToolBtn::captionText() const
{
    return m_caption->text();
}

bool CTNStartToolBtn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        m_fill = event->type() == QEvent::Enter ? kHoverFill : kRestFill;
        update();
    }
    return QToolButton::eventFilter(watched, event);
}

void CTNStartToolBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(255, 255, 255, 51), 1);
    pen.setDashPattern({ 4, 4 });
    painter.setPen(pen);
    painter.setBrush(m_fill);
    // Drawn one pixel inside the edge so that the outline is not cut off.
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 12, 12, Qt::AbsoluteSize);
}
