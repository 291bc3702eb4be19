#include "TNRefusedFilesMessage.h"

#include "CTNMsgDialog.h"
#include "TNFileListMessage.h"

#include <QCoreApplication>

void showRefusedFiles(const QStringList& refusals, QWidget* parent)
{
    if (refusals.isEmpty())
        return;
    QStringList shown = refusals.mid(0, kListedFiles);
    const int more = refusals.size() - kListedFiles;
    if (more == 1)
        shown.append(QCoreApplication::translate("TNRefusedFilesMessage", "And one more file is not used."));
    else if (more > 1)
        shown.append(QCoreApplication::translate("TNRefusedFilesMessage", "And %1 more files are not used.").arg(more));
    const QString title = refusals.size() == 1
        ? QCoreApplication::translate("TNRefusedFilesMessage", "A file is not used")
        : QCoreApplication::translate("TNRefusedFilesMessage", "Some files are not used");
    execMessage(title, shown.join(QStringLiteral("\n\n")), parent, false);
}

QString goneFileRefusal(const QString& fileName)
{
    return QCoreApplication::translate(
        "TNRefusedFilesMessage", "\"%1\" is not used: it is no longer there. Choose a file that is.")
        .arg(fileName);
}
