#include "TNTimeTexts.h"

namespace {

QString twoDigits(std::int64_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatSecondsHHMMSS(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    if (hours <= 0)
        return QStringLiteral("00:%1:%2").arg(twoDigits(minutes), twoDigits(seconds % 60));
    return QStringLiteral("%1:%2:%3").arg(twoDigits(hours), twoDigits(minutes), twoDigits(seconds % 60));
}

QString formatTimeHHMMSS(std::int64_t microseconds)
{
    if (microseconds < 0)
        return QStringLiteral("00:00:00");
    const std::int64_t seconds = microseconds / 1000000;
    return QStringLiteral("%1:%2:%3")
        .arg(twoDigits(seconds / 3600), twoDigits(seconds % 3600 / 60), twoDigits(seconds % 60));
}
