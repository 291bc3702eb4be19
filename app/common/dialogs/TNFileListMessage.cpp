#include "TNFileListMessage.h"

#include "CTNMsgDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>

namespace {

constexpr int kBoxWidth = 480;
// The box's band, frame and margins on both sides.
constexpr int kTextInset = 90;

QString fileLines(const QStringList& files, const QFontMetrics& metrics)
{
    QStringList lines;
    for (const QString& file : files.mid(0, kListedFiles))
        lines.append(metrics.elidedText(QDir::toNativeSeparators(file), Qt::ElideMiddle, kBoxWidth - kTextInset));
    if (files.size() > kListedFiles) {
        lines.append(QCoreApplication::translate("TNFileListMessage", "and %1 more").arg(files.size() - kListedFiles));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool execFileListMessage(const QString& title, const QString& text, const QStringList& files,
    const QString& closingText, QWidget* parent, bool showCancel)
{
    CTNMsgDialog box(title, text, parent, showCancel, false);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* detail = box.findChild<QLabel*>(QStringLiteral("label_12px"));
    // The style sheet gives the label its font: the lines are measured in it.
    detail->ensurePolished();
    detail->setText(
        text + QStringLiteral("\n\n") + fileLines(files, detail->fontMetrics()) + QStringLiteral("\n\n") + closingText);
    box.setFixedWidth(kBoxWidth);
    box.setFixedHeight(box.heightForWidth(kBoxWidth));
    return box.exec() == QDialog::Accepted;
}
