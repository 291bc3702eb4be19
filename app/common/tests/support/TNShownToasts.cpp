#include "TNShownToasts.h"

#include "CTNReminderWidget.h"
#include "TNScreenshots.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>

namespace {

// Long enough for a second toast of the same cause to have come.
constexpr int kQuietMs = 800;

} // namespace

TNShownToasts::TNShownToasts()
{
    QCoreApplication::instance()->installEventFilter(this);
}

TNShownToasts::~TNShownToasts()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

QList<CTNReminderWidget*> TNShownToasts::openToasts() const
{
    QList<CTNReminderWidget*> open;
    for (const QPointer<CTNReminderWidget>& toast : m_toasts)
        if (toast && toast->isVisible())
            open.append(toast);
    return open;
}

bool TNShownToasts::waitForToastOver(QWidget* window, const QString& step)
{
    if (!QTest::qWaitFor([this] { return !m_texts.isEmpty(); }, 30000))
        return false;
    QList<QWidget*> windows { window };
    for (CTNReminderWidget* toast : openToasts())
        windows.append(toast);
    saveScreenshot(screenWith(windows), step);
    QTest::qWait(kQuietMs);
    saveScreenshot(window, step + QStringLiteral(" page"));
    return true;
}

bool TNShownToasts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* toast = qobject_cast<CTNReminderWidget*>(watched)) {
            const auto* label = toast->findChild<QLabel*>();
            m_texts.append(label ? label->text() : QString());
            m_toasts.append(toast);
        }
    }
    return QObject::eventFilter(watched, event);
}
