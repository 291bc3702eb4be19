#pragma once

// Test-only: the scale the ruler shows a user, read from its drawn ticks and their labels.

#include "CTNTimeLineRuler.h"

#include <QStringList>
#include <QVector>

// The pixels per millisecond between the ruler's first two major ticks: their distance over the
// time between their labels ("HH:MM:SS" or "<frames>f" at 30 frames a second); -1 without two.
inline double rulerPixelsPerMs(const CTNTimeLineRuler& ruler)
{
    QVector<CTNTimeLineRuler::STick> majors;
    for (const CTNTimeLineRuler::STick& tick : ruler.ticks())
        if (tick.major)
            majors.append(tick);
    if (majors.size() < 2)
        return -1;
    const auto labelMs = [](const QString& label) {
        if (label.endsWith(QLatin1Char('f')))
            return label.chopped(1).toInt() * 1000.0 / 30;
        const QStringList parts = label.split(QLatin1Char(':'));
        return ((parts.value(0).toInt() * 60 + parts.value(1).toInt()) * 60 + parts.value(2).toInt()) * 1000.0;
    };
    return (majors[1].x - majors[0].x) / (labelMs(majors[1].label) - labelMs(majors[0].label));
}
