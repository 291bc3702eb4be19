#include "TNSpeedCurveText.h"

#include <QStringList>

#include <cmath>

namespace {

QString curvePointText(double x, double y)
{
    return QLatin1Char('(') + QString::number(x, 'f', 2) + QLatin1Char(',') + QString::number(y, 'f', 2)
        + QLatin1Char(')');
}

} // namespace

QString formatCurveSpeedString(const QVector<QPointF>& keyPoints)
{
    QString text;
    const int last = keyPoints.size() - 1;
    for (int index = 0; index <= last; ++index) {
        const QPointF& point = keyPoints[index];
        const double next = index < last ? keyPoints[index + 1].x() - point.x() : 0.0;
        const double previous = index > 0 ? point.x() - keyPoints[index - 1].x() : 0.0;
        // The ends have one neighbour, whose distance both their control points take.
        const double before = index == 0 ? next : previous;
        const double after = index == last ? previous : next;
        text += curvePointText(point.x(), point.y());
        text += curvePointText(point.x() - before / 3, point.y());
        text += curvePointText(point.x() + after / 3, point.y());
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
