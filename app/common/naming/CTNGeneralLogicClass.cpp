#include "CTNGeneralLogicClass.h"

#include "TNRatioTable.h"

#include <QDateTime>
#include <QUuid>

#include <cmath>

QString CTNGeneralLogicClass::getCurrentTimeString()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
}

int CTNGeneralLogicClass::getRatioCode(const QString& name)
{
    for (const STNAspectRatio& ratio : aspectRatios()) {
        if (name == QLatin1String(ratio.name))
            return ratio.code;
    }
    return 0;
}

QString CTNGeneralLogicClass::getUniqueSaveAsName(int number, const QString& base, const QStringList& names)
{
    const QString candidate = base + QStringLiteral("SaveAs") + QString::number(number);
    if (!names.contains(candidate))
        return candidate;
    return getUniqueSaveAsName(number + 1, base, names);
}

QString CTNGeneralLogicClass::createUuidString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString CTNGeneralLogicClass::getSizeText(quint64 bytes)
{
    static const char* const units[] = { "B", "KB", "MB", "GB", "TB", "PB" };
    // The whole part is kept as an exact 64-bit integer: no narrower integer or double holds every
    // size.
    quint64 whole = bytes;
    quint64 remainder = 0;
    int unit = 0;
    while (whole >= 1024 && unit < 5) {
        remainder = whole % 1024;
        whole /= 1024;
        ++unit;
    }
    QString text = QString::number(whole);
    if (remainder > 0)
        text += QLatin1Char('.') + QString::number(remainder).left(2);
    return text + QLatin1String(units[unit]);
}

double CTNGeneralLogicClass::getPointDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}
