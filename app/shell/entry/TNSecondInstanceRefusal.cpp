#include "TNSecondInstanceRefusal.h"

#include "CTNMsgDialog.h"

#include <QCoreApplication>

void showSecondInstanceRefusal()
{
    const QString text = QCoreApplication::translate("main", "The application is already running.")
        + QStringLiteral("\r\n")
        + QCoreApplication::translate("main", "Allowed to run only one instance of the application.");
    auto* box = new CTNMsgDialog(QString(), text, nullptr, false, false);
    box->setFixedSize(360, 160);
    box->exec();
}
