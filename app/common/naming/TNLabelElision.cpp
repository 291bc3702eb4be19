#include "TNLabelElision.h"

#include <QFileInfo>

QString elideKeepingSuffix(const QString& text, int width, const QFontMetrics& metrics, const QString& filePath)
{
    QString elided = metrics.elidedText(text, Qt::ElideRight, width);
    if (elided.size() >= text.size())
        return elided;
    const QFileInfo file(filePath);
    const QString suffix = file.suffix();
    if (!suffix.isEmpty()) {
        const int n = suffix.size();
        const int k = elided.size() - n - 3;
        if (n + 2 < k)
            elided.remove(k, n + 2);
        return elided + file.completeBaseName().right(1) + QLatin1Char('.') + suffix;
    }
    // Too narrow for anything but the ellipsis: there is no character before the last to give up.
    if (elided.size() < 2)
        return elided;
    elided.remove(elided.size() - 2, 1);
    return elided + text.right(1);
}
