#include "TNUserInput.h"

#include "TNPointerArrival.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace {

// How long a loaded machine's window system may take to tell a window that the pointer moved.
constexpr int kPointerArrivalMs = 10000;

// Where the last mouse event that reached one of the program's windows had the pointer: Qt drops a
// move that would leave it there, whoever made the event before.
class CPointerRecord : public QObject {
public:
    explicit CPointerRecord(QObject* application)
        : QObject(application)
    {
        application->installEventFilter(this);
    }
    bool knownAt(QPoint at) const { return m_known && m_at == at; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (watched->isWindowType()) {
                m_at = static_cast<QMouseEvent*>(event)->globalPos();
                m_known = true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPoint m_at;
    bool m_known = false;
};

// Watches from the first input a test gives until the application goes.
const CPointerRecord& pointerRecord()
{
    static QPointer<CPointerRecord> record;
    if (!record)
        record = new CPointerRecord(QCoreApplication::instance());
    return *record;
}

// How a failure names the widget: by its object name, else by its class.
QString widgetName(const QWidget* widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                          : QLatin1Char('"') + name + QLatin1Char('"');
}

// Whether the helper was given a widget; fails the test at the caller's line when not.
bool present(const QWidget* widget, const char* helper, const STNCallSite& site)
{
    if (!widget)
        ADD_FAILURE_AT(site.file, site.line) << helper << " was given no widget: the one this line names is missing";
    return widget;
}

// Whether the helper can give the widget input through its native window; fails the test at the
// caller's line when not.
bool reachable(const QWidget* widget, const char* helper, const STNCallSite& site)
{
    if (!present(widget, helper, site))
        return false;
    if (!widget->window()->windowHandle()) {
        ADD_FAILURE_AT(site.file, site.line)
            << helper << ": the widget " << qPrintable(widgetName(widget)) << " is in no shown window";
        return false;
    }
    return true;
}

// The native window of a widget that is reachable.
QWindow* nativeWindow(QWidget* widget)
{
    pointerRecord();
    return widget->window()->windowHandle();
}

QPoint inWindow(QWidget* widget, QPoint position)
{
    return widget->mapTo(widget->window(), position);
}

} // namespace

void clickAsUser(QWidget* widget, STNCallSite site)
{
    if (!reachable(widget, "clickAsUser", site))
        return;
    QTest::mouseClick(nativeWindow(widget), Qt::LeftButton, Qt::NoModifier, inWindow(widget, widget->rect().center()));
}

void clickAsUser(QWidget* widget, QPoint at, STNCallSite site)
{
    if (!reachable(widget, "clickAsUser", site))
        return;
    QTest::mouseClick(nativeWindow(widget), Qt::LeftButton, Qt::NoModifier, inWindow(widget, at));
}

void rightClickAsUser(QWidget* widget, QPoint at, STNCallSite site)
{
    if (!reachable(widget, "rightClickAsUser", site))
        return;
    QTest::mouseMove(nativeWindow(widget), inWindow(widget, at));
    QTest::mouseClick(nativeWindow(widget), Qt::RightButton, Qt::NoModifier, inWindow(widget, at));
}

void doubleClickAsUser(QWidget* widget, QPoint at, STNCallSite site)
{
    if (!reachable(widget, "doubleClickAsUser", site))
        return;
    // Two presses and releases in quick succession, which Qt takes for a double click.
    QTest::mouseDClick(nativeWindow(widget), Qt::LeftButton, Qt::NoModifier, inWindow(widget, at));
}

void moveMouseAsUser(QWidget* widget, QPoint to, STNCallSite site)
{
    if (!present(widget, "moveMouseAsUser", site))
        return;
    // The pointer itself moves: the platform then tells the windows it leaves and enters, and
    // they tell their widgets, as when a user moves the mouse. An X server tells them a round trip
    // later; a pointer that stays where it is, where a click left it or over no window of the
    // program's tells them nothing.
    const QPoint global = widget->mapToGlobal(to);
    const bool tells
        = QCursor::pos() != global && !pointerRecord().knownAt(global) && QGuiApplication::topLevelAt(global);
    CPointerArrival arrival(global);
    QCursor::setPos(global);
    QCoreApplication::processEvents();
    if (tells && !QTest::qWaitFor([&] { return arrival.arrived(); }, kPointerArrivalMs))
        ADD_FAILURE_AT(site.file, site.line)
            << "the pointer's move to " << global.x() << "," << global.y() << " reached no window";
}

void dragAsUser(QWidget* widget, QPoint from, QPoint by, Qt::MouseButton button, STNCallSite site)
{
    if (!reachable(widget, "dragAsUser", site))
        return;
    QWindow* window = nativeWindow(widget);
    const QPoint start = inWindow(widget, from);
    // The mouse stays where the move took it, even when the window has moved under it since.
    const QPoint end = window->mapToGlobal(start + by);
    QTest::mousePress(window, button, Qt::NoModifier, start);
    QTest::mouseMove(window, start + by);
    QTest::mouseRelease(window, button, Qt::NoModifier, window->mapFromGlobal(end));
}

void turnWheelAsUser(QWidget* widget, QPoint at, bool away, STNCallSite site)
{
    if (!reachable(widget, "turnWheelAsUser", site))
        return;
    QWindow* window = nativeWindow(widget);
    const QPoint local = inWindow(widget, at);
    // The window finds the widget under the pointer, as it does for the window system's wheel.
    QWheelEvent wheel(local, window->mapToGlobal(local), QPoint(), QPoint(0, away ? 120 : -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // Spontaneous, as from the window system: only then does a wheel that a widget ignores go on to
    // its parents. sendEvent would clear the mark, so the event goes to notify itself.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(window, &wheel);
}

void typeKeyAsUser(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, STNCallSite site)
{
    if (!reachable(widget, "typeKeyAsUser", site))
        return;
    // A key that closes its window (Escape) may delete it with the press; the window system then
    // sends the release to no window.
    const QPointer<QWindow> window = nativeWindow(widget);
    QTest::keyPress(window, key, modifiers);
    if (window)
        QTest::keyRelease(window, key, modifiers);
}

void typeTextAsUser(QWidget* widget, const QString& text, STNCallSite site)
{
    if (!reachable(widget, "typeTextAsUser", site))
        return;
    for (const QChar character : text)
        QTest::keyEvent(QTest::Click, nativeWindow(widget), character.toLatin1());
}

bool focusWindowAsWindowManager(QWidget* widget, STNCallSite site)
{
    if (!reachable(widget, "focusWindowAsWindowManager", site))
        return false;
    QWidget* window = widget->window();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 5000);
}
