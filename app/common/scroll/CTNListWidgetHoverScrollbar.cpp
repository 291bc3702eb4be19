#include "CTNListWidgetHoverScrollbar.h"

#include "TNHoverScrollBar_p.h"

#include <QHBoxLayout>
#include <QScrollBar>

CTNListWidgetHoverScrollbar::CTNListWidgetHoverScrollbar(QWidget* parent)
    : QListWidget(parent)
{
    m_baseBar = verticalScrollBar();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hoverBar = makeHoverScrollBar(Qt::Vertical, this);
    m_hoverBar->setSingleStep(30);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 20, 0);
    layout->addStretch();
    layout->addWidget(m_hoverBar);
    connect(m_baseBar, &QScrollBar::rangeChanged, this, &CTNListWidgetHoverScrollbar::on_baseRangeChanged);
    connect(m_baseBar, &QScrollBar::valueChanged, this, &CTNListWidgetHoverScrollbar::on_baseValueChanged);
    connect(m_hoverBar, &QScrollBar::valueChanged, this, &CTNListWidgetHoverScrollbar::on_valueChanged);
}

void CTNListWidgetHoverScrollbar::on_baseRangeChanged(int min, int max)
{
    mirrorScrollRange(m_hoverBar, m_baseBar, min, max);
    m_hoverBar->setVisible(max - min > 0);
}

void CTNListWidgetHoverScrollbar::on_baseValueChanged(int value)
{
    followScrollValue(m_hoverBar, value);
}

void CTNListWidgetHoverScrollbar::on_valueChanged(int value)
{
    m_baseBar->setValue(value);
}
