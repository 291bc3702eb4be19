#include "CTNReminderWidget.h"

#include "TNAppRegistries.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>

#include <climits>

namespace {

// Where a new tool window goes when the platform leaves it to the toolkit: centred on the window of
// its parent, or on its screen without one. Neither X11 without a window manager nor the
// offscreen platform places it, so the toast takes that place itself.
QPoint automaticPlace(const QWidget* toast)
{
    QRect area(toast->pos(), toast->size());
    if (const QWidget* parent = toast->parentWidget())
        area = parent->window()->geometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    QRect placed(QPoint(), toast->size());
    placed.moveCenter(area.center());
    // A toast over a window near the screen's edge still shows all of its text.
    if (const QScreen* screen = toast->screen()) {
        const QRect screenArea = screen->availableGeometry();
        placed.moveLeft(qBound(screenArea.left(), placed.left(), screenArea.right() + 1 - placed.width()));
        placed.moveTop(qBound(screenArea.top(), placed.top(), screenArea.bottom() + 1 - placed.height()));
    }
    return placed.topLeft();
}

// The toast's screen before it is shown: its parent's, else the primary one.
QRect screenAreaFor(const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, INT_MAX / 2, INT_MAX / 2);
}

} // namespace

CTNReminderWidget::CTNReminderWidget(const QString& text, QWidget* parent)
    // Made a tool window at once: flags set afterwards would set the parent a second time.
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_text(text)
    , m_displayTime(2000)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);

    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("ptextlabel"));
    // Measured in the toast's font, before the style sheet's 12 pixels apply to the label. A text
    // wider than the screen wraps within it rather than running off its edges.
    const int oneLine = fontMetrics().horizontalAdvance(m_text) + 40;
    const int widest = screenAreaFor(parent).width();
    if (oneLine <= widest) {
        setFixedHeight(33);
        m_textLabel->setFixedWidth(oneLine);
    } else {
        m_textLabel->setWordWrap(true);
        m_textLabel->setContentsMargins(20, 0, 20, 0);
        m_textLabel->setFixedWidth(widest);
        const QRect lines = fontMetrics().boundingRect(QRect(0, 0, widest - 40, INT_MAX), Qt::TextWordWrap, m_text);
        setFixedHeight(lines.height() + 33 - fontMetrics().height());
    }
    m_textLabel->setText(m_text);
    m_textLabel->setAlignment(Qt::AlignCenter);
    // The look is set and painted here rather than by a style sheet of its own: polishing a new
    // window against one costs more than everything else a toast does.
    QFont small = m_textLabel->font();
    small.setPixelSize(12);
    m_textLabel->setFont(small);
    QPalette dark = m_textLabel->palette();
    dark.setColor(QPalette::WindowText, QColor(0x27, 0x27, 0x2a));
    m_textLabel->setPalette(dark);
    auto* layout = new QHBoxLayout;
    layout->addWidget(m_textLabel);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);

    openReminders().append(this);
    // A tool window is not hidden with its parent here, as it is where the system hides the owned
    // windows of a hidden or minimised window.
    if (parent)
        parent->installEventFilter(this);
}

CTNReminderWidget::~CTNReminderWidget()
{
    openReminders().removeAll(this);
}

void CTNReminderWidget::showAndAutoClose()
{
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &CTNReminderWidget::onTimeupDestroy);
    timer->start(m_displayTime);
    adjustSize();
    move(automaticPlace(this));
    show();
}

void CTNReminderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(m_textLabel->geometry(), 6, 6);
}

void CTNReminderWidget::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    close();
}

bool CTNReminderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && isVisible())
        hide();
    return QFrame::eventFilter(watched, event);
}

void CTNReminderWidget::onTimeupDestroy()
{
    close();
}

void showReminder(const QString& text, QWidget* parent)
{
    if (text.isEmpty() || !parent)
        return;
    (new CTNReminderWidget(text, parent))->showAndAutoClose();
}
