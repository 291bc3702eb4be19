#include "TNSpeedCurveText.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

static_assert(std::numeric_limits<long double>::digits >= 64, "the hundredths are counted exactly");

// As QString::number(value, 'f', 2) writes it (halves away from zero, "-0.00" for a small negative),
// without its allocations: the editor formats the curve at every step of a drag.
void appendHundredths(QString& text, double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e15)) {
        text += QString::number(value, 'f', 2);
        return;
    }
    // Exact: 100 takes 7 bits beyond the double's 53.
    const long double scaled = static_cast<long double>(magnitude) * 100;
    const long double whole = std::floor(scaled);
    auto hundredths = static_cast<std::uint64_t>(whole) + (scaled - whole >= 0.5L ? 1 : 0);
    char digits[24];
    int start = int(sizeof digits);
    digits[--start] = char('0' + hundredths % 10);
    digits[--start] = char('0' + hundredths / 10 % 10);
    digits[--start] = '.';
    hundredths /= 100;
    do {
        digits[--start] = char('0' + hundredths % 10);
        hundredths /= 10;
    } while (hundredths != 0);
    if (value < 0)
        digits[--start] = '-';
    text += QLatin1String(digits + start, int(sizeof digits) - start);
}

void appendCurvePoint(QString& text, double x, double y)
{
    text += QLatin1Char('(');
    appendHundredths(text, x);
    text += QLatin1Char(',');
    appendHundredths(text, y);
    text += QLatin1Char(')');
}

} // namespace

QString formatCurveSpeedString(const QVector<QPointF>& keyPoints)
{
    QString text;
    // Three groups of two numbers of a few digits each.
    text.reserve(keyPoints.size() * 36);
    const int last = keyPoints.size() - 1;
    for (int index = 0; index <= last; ++index) {
        const QPointF& point = keyPoints[index];
        const double next = index < last ? keyPoints[index + 1].x() - point.x() : 0.0;
        const double previous = index > 0 ? point.x() - keyPoints[index - 1].x() : 0.0;
        // The ends have one neighbour, whose distance both their control points take.
        const double before = index == 0 ? next : previous;
        const double after = index == last ? previous : next;
        appendCurvePoint(text, point.x(), point.y());
        appendCurvePoint(text, point.x() - before / 3, point.y());
        appendCurvePoint(text, point.x() + after / 3, point.y());
    }
    return text;
}

QVector<QPointF> parseCurveSpeedString(const QString& text)
{
    QVector<QPointF> keyPoints;
    const QStringList groups = text.split(QLatin1Char(')'));
    for (int index = 0; groups.size() >= 2 && index < groups.size() - 1; index += 3) {
        const QStringList fields = groups[index].mid(1).split(QLatin1Char(','));
        if (fields.size() < 2)
            continue;
        // QString's conversions never follow the user's locale, so drafts read alike everywhere.
        keyPoints.append(QPointF(fields[0].toFloat(), fields[1].toFloat()));
    }
    if (keyPoints.size() < 2)
        return {};
    const float first = float(keyPoints.first().x());
    const float range = float(keyPoints.last().x() - first);
    // A curve without a length (one key point, equal ends) has nothing to scale by.
    if (!(range > 0.0f) && !(range < 0.0f))
        return {};
    for (QPointF& point : keyPoints) {
        point.setX((point.x() - first) / range);
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            return {};
    }
    return keyPoints;
}
