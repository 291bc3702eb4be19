#include "TNHoverScrollBar_p.h"

#include <QScrollBar>
#include <QSignalBlocker>

QScrollBar* makeHoverScrollBar(Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QStringLiteral("hover_scrollbar"));
    bar->hide();
    return bar;
}

void mirrorScrollRange(QScrollBar* hover, const QScrollBar* base, int min, int max)
{
    hover->setRange(min, max);
    hover->setPageStep(base->pageStep());
}

void followScrollValue(QScrollBar* hover, int value)
{
    const QSignalBlocker blocker(hover);
    hover->setValue(value);
}
