/*
 * Writes the attributes that identify an effect and its common settings, and reads the settings
 * back into an existing effect. The identity is only written here, so whoever reads an element
 * makes the effect from it first and then calls readEffectSettings. Both writers add to the start
 * tag the caller has open and must run before any child element is written.
 */
#include "TNEffectElements_p.h"

#include "CTNFilter.h"
#include "CVxAppFxInstance.h"
#include "CVxProjAppFx.h"
#include "TNElementValues_p.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

void writeEffectIdentity(
    QXmlStreamWriter& writer, const QString& typeAttribute, int kind, const CVxProjAppFx& fx, const QString& packageId)
{
    // A packaged effect is named by its package id alone; the effect's own name is not asked for.
    if (kind == kPackagedEffect) {
        writer.writeAttribute(typeAttribute, QStringLiteral("package"));
        writer.writeAttribute(QStringLiteral("defName"), packageId);
        return;
    }
    const QString name = QString::fromUtf8(fx.getFxName().toQByteArray());
    // The prefix counts for built-in effects only and stays in the name: "plugin:Blur" is written
    // with type "plugin" and defName "plugin:Blur".
    const bool plugin = kind == kBuiltinEffect && name.startsWith(QLatin1String("plugin:"));
    writer.writeAttribute(typeAttribute, plugin ? QStringLiteral("plugin") : QStringLiteral("builtin"));
    writer.writeAttribute(QStringLiteral("defName"), name);
}

void writeEffectSettings(QXmlStreamWriter& writer, const CVxAppFxInstance* instance)
{
    if (!instance)
        return;
    writer.writeAttribute(QStringLiteral("intensity"), numberText(instance->getFilterIntensity()));
    writer.writeAttribute(QStringLiteral("isRegional"), flagText(instance->isRegional()));
    writer.writeAttribute(QStringLiteral("isIgnoreBackground"), flagText(instance->isIgnoreBackground()));
    writer.writeAttribute(QStringLiteral("isInverseRegion"), flagText(instance->isInverseRegion()));
    writer.writeAttribute(QStringLiteral("regionalFeatherWidth"), numberText(instance->getRegionalFeatherWidth()));
    writer.writeAttribute(QStringLiteral("regionCoordinateSystemType"),
        instance->getRegionCoordinateSystemType() == 0 ? QStringLiteral("NDC") : QStringLiteral("timeline"));
}

void readEffectSettings(const QXmlStreamAttributes& attributes, CTNFilter& fx)
{
    // Each setting is applied only when present, so an element without it leaves the effect's
    // current value instead of resetting it to 0 or false.
    const auto has = [&attributes](const char* name) { return attributes.hasAttribute(QLatin1String(name)); };
    if (has("intensity"))
        fx.setFilterIntensity(numberAttribute(attributes, QStringLiteral("intensity")));
    if (has("isRegional"))
        fx.setRegional(flagAttribute(attributes, QStringLiteral("isRegional")));
    if (has("isIgnoreBackground"))
        fx.setIgnoreBackground(flagAttribute(attributes, QStringLiteral("isIgnoreBackground")));
    if (has("isInverseRegion"))
        fx.setInverseRegion(flagAttribute(attributes, QStringLiteral("isInverseRegion")));
    if (has("regionalFeatherWidth"))
        fx.setRegionalFeatherWidth(numberAttribute(attributes, QStringLiteral("regionalFeatherWidth")));
    // Mirrors the writer, where 0 is "NDC" and any other type is "timeline"; here every text but
    // "NDC" gives 1.
    if (has("regionCoordinateSystemType"))
        fx.setRegionCoordinateSystemType(
            attributes.value(QLatin1String("regionCoordinateSystemType")) == QLatin1String("NDC") ? 0 : 1);
}
