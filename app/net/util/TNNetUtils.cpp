#include "TNNetUtils.h"

#include <QFileInfo>
#include <QJsonValue>

#include <cmath>
#include <limits>

QString valueAsString(const QJsonObject& object, const QString& key)
{
    const auto it = object.constFind(key);
    // Empty, not null: an id read this way is known to be absent.
    if (it == object.constEnd())
        return QStringLiteral("");
    const QJsonValue value = it.value();
    switch (value.type()) {
    case QJsonValue::Double: {
        const double number = value.toDouble();
        const bool whole32 = std::trunc(number) == number && number >= std::numeric_limits<qint32>::min()
            && number <= std::numeric_limits<qint32>::max();
        return whole32 ? QString::number(qint32(number)) : QStringLiteral("0");
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QStringLiteral("");
    }
}

QString unpackFolderFor(const QString& filePath)
{
    const QFileInfo file(filePath);
    return file.absolutePath() + QLatin1Char('/') + file.baseName();
}
