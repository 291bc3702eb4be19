#include "CTNScrollArea.h"

#include "TNHoverScrollBar_p.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>

CTNScrollArea::CTNScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    m_baseBar = verticalScrollBar();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hoverBar = makeHoverScrollBar(Qt::Vertical, this);
    m_hoverBar->setSingleStep(30);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignRight);
    layout->addWidget(m_hoverBar);
    connect(m_baseBar, &QScrollBar::rangeChanged, this, &CTNScrollArea::on_baseRangeChanged);
    connect(m_baseBar, &QScrollBar::valueChanged, this, &CTNScrollArea::on_baseValueChanged);
    connect(m_hoverBar, &QScrollBar::valueChanged, this, &CTNScrollArea::on_valueChanged);
    installEventFilter(this);
}

bool CTNScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        const bool mayShow = m_hasRange && hoverAllowed;
        switch (event->type()) {
        case QEvent::Enter:
            if (mayShow)
                m_hoverBar->show();
            break;
        case QEvent::Leave:
            m_hoverBar->hide();
            break;
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            if (mayShow && m_hoverBar->isHidden())
                m_hoverBar->show();
            break;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void CTNScrollArea::on_baseRangeChanged(int min, int max)
{
    mirrorScrollRange(m_hoverBar, m_baseBar, min, max);
    m_hasRange = max - min > 0;
    if (!m_hasRange)
        m_hoverBar->hide();
}

void CTNScrollArea::on_baseValueChanged(int value)
{
    followScrollValue(m_hoverBar, value);
}

void CTNScrollArea::on_valueChanged(int value)
{
    m_baseBar->setValue(value);
}
