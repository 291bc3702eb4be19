#include "CTNComboBox.h"

#include <QListView>
#include <QPainter>
#include <QStyleOptionComboBox>

CTNComboBox::CTNComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setStyleSheet(QStringLiteral("QComboBox{combobox-popup:0;}"));
    setMaxVisibleItems(10);
    setView(new QListView(this));
}

void CTNComboBox::showPopup()
{
    if (count() == 0)
        return;
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    popup->setFixedWidth(width());
    popup->move(mapToGlobal(QPoint(0, height())));
}

void CTNComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(arrow, QColor(QStringLiteral("#27272A")));
    const QPixmap image(isEnabled() ? QStringLiteral(":/res/images/common/spinbox_arrow_down.png")
                                    : QStringLiteral(":/res/images/common/arrow_down_disable.png"));
    painter.drawPixmap(QRect(arrow.x(), arrow.height() / 2 - 5, 13, 10), image);
}
