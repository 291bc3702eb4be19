#include "TNDurationText.h"

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatDuration(int seconds)
{
    const int value = qMax(0, seconds);
    const int hours = value / 3600;
    const QString minutesAndSeconds = twoDigits(value % 3600 / 60) + QLatin1Char(':') + twoDigits(value % 60);
    return (hours == 0 ? QStringLiteral("00") : twoDigits(hours)) + QLatin1Char(':') + minutesAndSeconds;
}
