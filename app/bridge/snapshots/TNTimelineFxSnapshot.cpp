#include "TNTimelineFxSnapshot_p.h"

#include "CVxAppFxInstance.h"
#include "CVxProjTimelineVideoFx.h"
#include "ITNEffectWrappers.h"
#include "ITNElementCodec.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr int kBuiltinFx = 0;
constexpr int kPackagedFx = 1;

QString numberText(float value)
{
    return QString::number(double(value), 'g', 6);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The kind of effect the element makes again, and its name or package id.
void writeIdentity(QXmlStreamWriter& writer, const CVxProjTimelineFilter& sdkFx)
{
    const auto* videoFx = sdkFx.objectType() == VxProjTimelineVideoFxType
        ? static_cast<const CVxProjTimelineVideoFx*>(&sdkFx)
        : nullptr;
    const int kind = videoFx ? videoFx->kind() : kBuiltinFx;
    QString type = QStringLiteral("builtin");
    QString name;
    if (kind == kBuiltinFx) {
        name = QString::fromUtf8(sdkFx.getFxName().toQByteArray());
        if (name.startsWith(QLatin1String("plugin:")))
            type = QStringLiteral("plugin");
    } else if (kind == kPackagedFx) {
        type = QStringLiteral("package");
        name = videoFx->packageId().toQString();
    }
    writer.writeAttribute(QStringLiteral("type"), type);
    writer.writeAttribute(QStringLiteral("defName"), name);
}

STNFxSettings settingsOf(const QXmlStreamAttributes& attributes)
{
    STNFxSettings settings;
    const auto text = [&attributes](const char* name) -> std::optional<QStringRef> {
        if (!attributes.hasAttribute(QLatin1String(name)))
            return std::nullopt;
        return attributes.value(QLatin1String(name));
    };
    const auto flag = [&text](const char* name) -> std::optional<bool> {
        const std::optional<QStringRef> value = text(name);
        return value ? std::optional<bool>(*value == QLatin1String("true")) : std::nullopt;
    };
    if (const std::optional<QStringRef> uiType = text("uiType"))
        settings.uiType = uiType->toInt();
    if (const std::optional<QStringRef> intensity = text("intensity"))
        settings.intensity = intensity->toFloat();
    settings.regional = flag("isRegional");
    settings.ignoreBackground = flag("isIgnoreBackground");
    settings.inverseRegion = flag("isInverseRegion");
    if (const std::optional<QStringRef> width = text("regionalFeatherWidth"))
        settings.regionalFeatherWidth = width->toFloat();
    if (const std::optional<QStringRef> system = text("regionCoordinateSystemType"))
        settings.regionCoordinateSystemType = *system == QLatin1String("NDC") ? 0 : 1;
    return settings;
}

} // namespace

void writeTimelineFxSnapshot(QXmlStreamWriter& writer, const CTNTimelineFilter& fx, CVxProjTimelineFilter& sdkFx)
{
    CVxAppFxInstance* instance = sdkFx.effectInstance();
    writer.writeStartElement(QStringLiteral("timelineVideoFx"));
    writer.writeAttribute(QStringLiteral("uiType"), QString::number(effectWrappers()->uiType(fx)));
    writer.writeAttribute(QStringLiteral("duration"), QString::number(sdkFx.getOutPoint() - sdkFx.getInPoint()));
    writeIdentity(writer, sdkFx);
    if (instance) {
        writer.writeAttribute(QStringLiteral("intensity"), numberText(instance->getFilterIntensity()));
        writer.writeAttribute(QStringLiteral("isRegional"), flagText(instance->isRegional()));
        writer.writeAttribute(QStringLiteral("isIgnoreBackground"), flagText(instance->isIgnoreBackground()));
        writer.writeAttribute(QStringLiteral("isInverseRegion"), flagText(instance->isInverseRegion()));
        writer.writeAttribute(QStringLiteral("regionalFeatherWidth"), numberText(instance->getRegionalFeatherWidth()));
        writer.writeAttribute(QStringLiteral("regionCoordinateSystemType"),
            instance->getRegionCoordinateSystemType() == 0 ? QStringLiteral("NDC") : QStringLiteral("timeline"));
    }
    if (const ITNElementCodec* codec = elementCodec()) {
        codec->writeFxParams(writer, instance, false, false);
        codec->writeAttachments(writer, &sdkFx);
    }
    writer.writeEndElement();
}

QString timelineFxSnapshotName(const QXmlStreamReader& reader)
{
    return reader.attributes().value(QLatin1String("defName")).toString();
}

void readTimelineFxSnapshot(QXmlStreamReader& reader, CTNTimelineFilter& fx)
{
    effectWrappers()->applySettings(fx, settingsOf(reader.attributes()));
    const ITNElementCodec* codec = elementCodec();
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("fxParams") && codec)
            codec->readFxParams(reader, fx);
        else
            reader.skipCurrentElement();
    }
}
