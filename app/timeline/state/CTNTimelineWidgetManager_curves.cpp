// The easing presets of keyframes, read once from the resource table.
#include "CTNTimelineWidgetManager.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QPointF pointOf(const QJsonObject& object, const char* key)
{
    const QJsonObject point = object.value(QLatin1String(key)).toObject();
    return QPointF(point.value(QStringLiteral("x")).toDouble(), point.value(QStringLiteral("y")).toDouble());
}

} // namespace

void CTNTimelineWidgetManager::loadCurvePresets()
{
    QFile file(QStringLiteral(":/res/curve_adjust.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "curve json file failed!";
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error == QJsonParseError::NoError)
        qDebug() << "speed json parse success!";
    // After a parse error the document is null and its array empty, so the loop adds nothing.
    const QJsonArray presets = document.array();
    for (const QJsonValue& value : presets) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        STNCurvePreset preset;
        preset.type = object.value(QStringLiteral("type")).toInt();
        preset.frontControlPoint = pointOf(object, "frontControlPointF");
        preset.backControlPoint = pointOf(object, "backControlPointF");
        // Keyed by type: a later entry of the same type replaces the earlier one, and an entry
        // without a type lands under 0.
        m_curvePresets.insert(preset.type, preset);
    }
}

STNCurvePreset CTNTimelineWidgetManager::getCurvePreset(int type)
{
    // An empty map stands for "not loaded yet", so a load that brought nothing is tried again at
    // the next call. For an unknown type the result's own type is 0, not the one asked for.
    if (m_curvePresets.isEmpty())
        loadCurvePresets();
    return m_curvePresets.value(type);
}
