#include "CTNListWidgetHoverScrollbar.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>

CTNListWidgetHoverScrollbar::CTNListWidgetHoverScrollbar(QWidget* parent)
    : QListWidget(parent)
{
    m_baseBar = verticalScrollBar();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hoverBar = new QScrollBar(Qt::Vertical, this);
    m_hoverBar->setObjectName(QStringLiteral("hover_scrollbar"));
    m_hoverBar->setSingleStep(30);
    m_hoverBar->hide();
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
    m_hoverBar->setRange(min, max);
    m_hoverBar->setPageStep(m_baseBar->pageStep());
    m_hoverBar->setVisible(max - min > 0);
}

void CTNListWidgetHoverScrollbar::on_baseValueChanged(int value)
{
    const QSignalBlocker blocker(m_hoverBar);
    m_hoverBar->setValue(value);
}

void CTNListWidgetHoverScrollbar::on_valueChanged(int value)
{
    m_baseBar->setValue(value);
}
