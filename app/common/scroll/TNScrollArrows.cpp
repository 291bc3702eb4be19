#include "TNScrollArrows.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QToolButton>

namespace {

constexpr int kArrowHeight = 16;

QToolButton* arrow(QAbstractScrollArea* area, const char* name, const char* picture)
{
    auto* button = new QToolButton(area);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QStringLiteral(":/res/images/common/%1.png").arg(QLatin1String(picture))));
    button->setIconSize(QSize(26, 20));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->hide();
    return button;
}

} // namespace

TNScrollArrows::TNScrollArrows(QAbstractScrollArea* area, int step)
    : QObject(area)
    , m_area(area)
    , m_up(arrow(area, "scrollArrowUp", "spinbox_arrow_up"))
    , m_down(arrow(area, "scrollArrowDown", "spinbox_arrow_down"))
{
    QScrollBar* bar = area->verticalScrollBar();
    connect(m_up, &QToolButton::clicked, bar, [bar, step] { bar->setValue(bar->value() - step); });
    connect(m_down, &QToolButton::clicked, bar, [bar, step] { bar->setValue(bar->value() + step); });
    connect(bar, &QScrollBar::rangeChanged, this, &TNScrollArrows::update);
    connect(bar, &QScrollBar::valueChanged, this, &TNScrollArrows::update);
    area->installEventFilter(this);
    place();
    update();
}

bool TNScrollArrows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void TNScrollArrows::place()
{
    const int width = m_area->width();
    m_up->setGeometry(0, 0, width, kArrowHeight);
    m_down->setGeometry(0, m_area->height() - kArrowHeight, width, kArrowHeight);
}

void TNScrollArrows::update()
{
    const QScrollBar* bar = m_area->verticalScrollBar();
    m_up->setVisible(bar->value() > bar->minimum());
    m_down->setVisible(bar->value() < bar->maximum());
    m_up->raise();
    m_down->raise();
}
