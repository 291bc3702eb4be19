#include "TNEffectSettings_p.h"

#include "CTNFilter.h"
#include "CVxAppFxInstance.h"
#include "TNElementValues_p.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

namespace {

constexpr int kPackageKind = 1;

} // namespace

void writeEffectIdentity(QXmlStreamWriter& writer, const QString& typeName, int kind, const QString& nameOrPackageId)
{
    QString type = QStringLiteral("builtin");
    if (kind == kPackageKind)
        type = QStringLiteral("package");
    else if (nameOrPackageId.startsWith(QLatin1String("plugin:")))
        type = QStringLiteral("plugin");
    writer.writeAttribute(typeName, type);
    writer.writeAttribute(QStringLiteral("defName"), nameOrPackageId);
}

bool isBuiltinType(const QStringRef& type)
{
    return type == QLatin1String("builtin") || type == QLatin1String("plugin");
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

void applyEffectSettings(const QXmlStreamAttributes& attributes, CTNFilter& filter)
{
    const auto has = [&attributes](const char* name) { return attributes.hasAttribute(QLatin1String(name)); };
    if (has("intensity"))
        filter.setFilterIntensity(numberAttribute(attributes, QStringLiteral("intensity")));
    if (has("isRegional"))
        filter.setRegional(flagAttribute(attributes, QStringLiteral("isRegional")));
    if (has("isIgnoreBackground"))
        filter.setIgnoreBackground(flagAttribute(attributes, QStringLiteral("isIgnoreBackground")));
    if (has("isInverseRegion"))
        filter.setInverseRegion(flagAttribute(attributes, QStringLiteral("isInverseRegion")));
    if (has("regionalFeatherWidth"))
        filter.setRegionalFeatherWidth(numberAttribute(attributes, QStringLiteral("regionalFeatherWidth")));
    if (has("regionCoordinateSystemType")) {
        filter.setRegionCoordinateSystemType(
            attributes.value(QLatin1String("regionCoordinateSystemType")) == QLatin1String("NDC") ? 0 : 1);
    }
}
