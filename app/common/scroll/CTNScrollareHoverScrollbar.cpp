#include "CTNScrollareHoverScrollbar.h"

#include "TNHoverScrollBar_p.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

CTNScrollareHoverScrollbar::CTNScrollareHoverScrollbar(QWidget* parent)
    : QScrollArea(parent)
{
    m_baseH = horizontalScrollBar();
    m_baseV = verticalScrollBar();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hoverH = makeHoverScrollBar(Qt::Horizontal, this);
    m_hoverV = makeHoverScrollBar(Qt::Vertical, this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 2, 0);
    row->addStretch();
    row->addWidget(m_hoverV);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 2);
    column->addStretch();
    column->addLayout(row);
    column->addWidget(m_hoverH);
    connect(m_baseH, &QScrollBar::rangeChanged, this, &CTNScrollareHoverScrollbar::on_baseHRangeChanged);
    connect(m_baseV, &QScrollBar::rangeChanged, this, &CTNScrollareHoverScrollbar::on_baseVRangeChanged);
    connect(m_baseH, &QScrollBar::valueChanged, this, &CTNScrollareHoverScrollbar::on_baseHValueChanged);
    connect(m_baseV, &QScrollBar::valueChanged, this, &CTNScrollareHoverScrollbar::on_baseVValueChanged);
    connect(m_hoverH, &QScrollBar::valueChanged, this, &CTNScrollareHoverScrollbar::on_valueHChanged);
    connect(m_hoverV, &QScrollBar::valueChanged, this, &CTNScrollareHoverScrollbar::on_valueVChanged);
}

void CTNScrollareHoverScrollbar::mirrorRange(QScrollBar* hover, const QScrollBar* base, int min, int max)
{
    mirrorScrollRange(hover, base, min, max);
    hover->setSingleStep(base->singleStep());
    hover->setVisible(max - min > 0);
}

void CTNScrollareHoverScrollbar::on_baseHRangeChanged(int min, int max)
{
    mirrorRange(m_hoverH, m_baseH, min, max);
}

void CTNScrollareHoverScrollbar::on_baseVRangeChanged(int min, int max)
{
    mirrorRange(m_hoverV, m_baseV, min, max);
}

void CTNScrollareHoverScrollbar::on_baseHValueChanged(int value)
{
    followScrollValue(m_hoverH, value);
}

void CTNScrollareHoverScrollbar::on_baseVValueChanged(int value)
{
    followScrollValue(m_hoverV, value);
}

void CTNScrollareHoverScrollbar::on_valueHChanged(int value)
{
    m_baseH->setValue(value);
}

void CTNScrollareHoverScrollbar::on_valueVChanged(int value)
{
    m_baseV->setValue(value);
}
