#include "CTNCheckBox.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

CTNCheckBox::CTNCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , m_checked(QStringLiteral(":/res/images/common/checked.png"))
    , m_unchecked(QStringLiteral(":/res/images/common/unchecked.png"))
{
    installEventFilter(this);
}

bool CTNCheckBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        update();
    return QCheckBox::eventFilter(watched, event);
}

void CTNCheckBox::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.drawPixmap(indicator, checkState() == Qt::Checked ? m_checked : m_unchecked);
}
