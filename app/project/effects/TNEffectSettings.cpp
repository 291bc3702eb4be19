/*
 * Writes the attributes shared by effect elements and applies them back to an effect's wrapper.
 * Writing reads the SDK instance directly, while reading goes through the wrapper's setters. The
 * attributes belong to the element that is open, so the writers have to run after its start and
 * before its children.
 */
#include "TNEffectSettings_p.h"

#include "CTNFilter.h"
#include "CVxAppFxInstance.h"
#include "CVxXmlStreamAttributes.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNXmlText_p.h"

namespace {

constexpr int kPackageKind = 1;

} // namespace

void writeEffectIdentity(CVxXmlStreamWriter& writer, const char* typeName, int kind, const QString& nameOrPackageId)
{
    QString type = QStringLiteral("builtin");
    // The kind is tested before the name, so a package whose id happened to begin with "plugin:"
    // would still be written as "package".
    if (kind == kPackageKind)
        type = QStringLiteral("package");
    else if (nameOrPackageId.startsWith(QLatin1String("plugin:")))
        type = QStringLiteral("plugin");
    writeAttribute(writer, typeName, type);
    writeAttribute(writer, "defName", nameOrPackageId);
}

bool isBuiltinType(QStringView type)
{
    // An empty type is not accepted here; readVideoFxs handles a missing type itself before it
    // asks.
    return type == QLatin1String("builtin") || type == QLatin1String("plugin");
}

void writeEffectSettings(CVxXmlStreamWriter& writer, const CVxAppFxInstance* instance)
{
    if (!instance)
        return;
    writeAttribute(writer, "intensity", numberText(instance->getFilterIntensity()));
    writeAttribute(writer, "isRegional", flagText(instance->isRegional()));
    writeAttribute(writer, "isIgnoreBackground", flagText(instance->isIgnoreBackground()));
    writeAttribute(writer, "isInverseRegion", flagText(instance->isInverseRegion()));
    writeAttribute(writer, "regionalFeatherWidth", numberText(instance->getRegionalFeatherWidth()));
    // Any system other than 0 is written as "timeline", and applyEffectSettings reads any text
    // other than "NDC" as 1.
    writeAttribute(writer, "regionCoordinateSystemType",
        instance->getRegionCoordinateSystemType() == 0 ? QStringLiteral("NDC") : QStringLiteral("timeline"));
}

void applyEffectSettings(const CVxXmlStreamAttributes& attributes, CTNFilter& filter)
{
    const auto has = [&attributes](const char* name) { return attributes.hasAttribute(CVxLatin1String(name)); };
    // Presence is tested before each setter, because a missing attribute has to leave the
    // wrapper's present value alone instead of setting it to zero or false.
    if (has("intensity"))
        filter.setFilterIntensity(numberAttribute(attributes, "intensity"));
    if (has("isRegional"))
        filter.setRegional(flagAttribute(attributes, "isRegional"));
    if (has("isIgnoreBackground"))
        filter.setIgnoreBackground(flagAttribute(attributes, "isIgnoreBackground"));
    if (has("isInverseRegion"))
        filter.setInverseRegion(flagAttribute(attributes, "isInverseRegion"));
    if (has("regionalFeatherWidth"))
        filter.setRegionalFeatherWidth(numberAttribute(attributes, "regionalFeatherWidth"));
    if (has("regionCoordinateSystemType")) {
        filter.setRegionCoordinateSystemType(
            attributeText(attributes, "regionCoordinateSystemType") == QLatin1String("NDC") ? 0 : 1);
    }
}
