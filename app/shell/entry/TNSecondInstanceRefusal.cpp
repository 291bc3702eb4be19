#include "TNSecondInstanceRefusal.h"

#include "CTNMsgDialog.h"
#include "TNWriteFailure.h"

#include <QCoreApplication>
#include <QDir>

namespace {

constexpr int kLockNotMadeWidth = 440;

} // namespace

void showSecondInstanceRefusal()
{
    const QString text = QCoreApplication::translate("main", "The application is already running.")
        + QStringLiteral("\r\n")
        + QCoreApplication::translate("main", "Allowed to run only one instance of the application.");
    auto* box = new CTNMsgDialog(QString(), text, nullptr, false, false);
    box->setFixedSize(360, 160);
    box->exec();
}

void showLockNotMadeRefusal(const STNWriteFailure& failure)
{
    const QString reason = writeFailureText(failure);
    const QString text = QCoreApplication::translate("main",
                             "Tarnelo keeps a lock file in the temporary folder %1, so that no two copies of it "
                             "write one draft at once, and that file cannot be made.")
                             .arg(QDir::toNativeSeparators(failure.folder))
        + (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason) + QStringLiteral("\n\n")
        + QCoreApplication::translate(
            "main", "Set that right, or set TMPDIR to a folder that Tarnelo can write, then start it again.");
    auto* box
        = new CTNMsgDialog(QCoreApplication::translate("main", "Tarnelo cannot start"), text, nullptr, false, false);
    box->setFixedWidth(kLockNotMadeWidth);
    box->setFixedHeight(box->heightForWidth(kLockNotMadeWidth));
    box->exec();
}
