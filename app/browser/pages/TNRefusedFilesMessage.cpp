#include "TNRefusedFilesMessage.h"

#include "CTNMsgDialog.h"
#include "TNFileListMessage.h"

#include <QCoreApplication>

namespace {

constexpr int kRefusalBoxWidth = 480;

} // namespace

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
    CTNMsgDialog box(title, shown.join(QStringLiteral("\n\n")), parent, false, false);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setObjectName(QStringLiteral("refusedFilesMessage"));
    box.setFixedWidth(kRefusalBoxWidth);
    box.setFixedHeight(box.heightForWidth(kRefusalBoxWidth));
    box.exec();
}
