/*
 * A flag shared by both functions is set before the toast appears, so later calls return until it
 * is reset.
 */
#include "TNOfflineNotice.h"

#include "CTNReminderWidget.h"

#include <QCoreApplication>

namespace {

bool g_told = false;

} // namespace

void tellOfflineOnce(QWidget* window)
{
    if (g_told)
        return;
    g_told = true;
    showReminder(QCoreApplication::translate("TNOfflineNotice", "No server can be reached: working offline"), window);
}

void resetOfflineNotice()
{
    g_told = false;
}
