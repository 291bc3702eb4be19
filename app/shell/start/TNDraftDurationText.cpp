/*
 * Splits a length into hours, minutes and seconds by remainders and returns at the first part that
 * is not zero, the largest tried first.
 */
#include "TNDraftDurationText.h"

namespace {

QString twoDigits(std::int64_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatDuration(std::int64_t milliseconds)
{
    // Drops whole days: 90061000 leaves 3661000, which is 1 hour, 1 minute and 1 second, shown as
    // "01:01:01".
    const std::int64_t value = milliseconds % 86400000;
    const std::int64_t hours = value / 3600000;
    const std::int64_t minutes = value % 3600000 / 60000;
    const std::int64_t seconds = value % 60000 / 1000;
    if (hours != 0)
        return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    if (minutes != 0)
        return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    if (seconds != 0)
        return QStringLiteral("00:") + twoDigits(seconds);
    // A draft shorter than a second shows its hundredths rather than no length at all.
    return QStringLiteral("0.%1s").arg(value / 10, 2, 10, QLatin1Char('0'));
}
