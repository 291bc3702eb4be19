// The timeline's "timelineVideoFxs" element.
#include "TNEffectElements.h"

#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimelineFilter.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectSettings_p.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

void writeTimelineVideoFx(QXmlStreamWriter& writer, const CTNTimelineFilter& fx, CVxProjTimelineFilter& sdkFx)
{
    writer.writeStartElement(QStringLiteral("timelineVideoFx"));
    writer.writeAttribute(QStringLiteral("uiIndex"), QString::number(fx.getUiIndex()));
    writer.writeAttribute(QStringLiteral("uiType"), QString::number(fx.getUiType()));
    writer.writeAttribute(QStringLiteral("displayName"), fx.getDisplayName());
    writer.writeAttribute(QStringLiteral("inPoint"), timeText(fx.getInPoint()));
    writer.writeAttribute(QStringLiteral("duration"), timeText(fx.getDuration()));
    writeEffectIdentity(writer, QStringLiteral("type"), fx.getFxType(), fx.getFxNameOrPackageId());
    writeEffectSettings(writer, sdkFx.effectInstance());
    writer.writeAttribute(QStringLiteral("zValue"), numberText(sdkFx.getZValue()));
    writeFxParams(writer, sdkFx.effectInstance(), false, false);
    writeAttachments(writer, &sdkFx);
    writer.writeEndElement();
}

CTNTimelineFilter* recreate(CTNTimeline& timeline, const QXmlStreamAttributes& attributes)
{
    // Packaged effects have no way back into the timeline yet: they are passed over like an effect
    // whose package is not installed.
    if (!isBuiltinType(attributes.value(QLatin1String("type"))))
        return nullptr;
    return timeline.addBuiltinTimelineVideoFx(timeAttribute(attributes, QStringLiteral("inPoint")),
        timeAttribute(attributes, QStringLiteral("duration")), attributes.value(QLatin1String("defName")).toString());
}

void readTimelineVideoFx(QXmlStreamReader& reader, CTNTimelineFilter& fx)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("uiIndex")))
        fx.setUiIndex(integerAttribute(attributes, QStringLiteral("uiIndex")));
    if (attributes.hasAttribute(QLatin1String("displayName")))
        fx.setDisplayName(attributes.value(QLatin1String("displayName")).toString());
    applyTimelineVideoFxAttributes(attributes, &fx);
    if (attributes.hasAttribute(QLatin1String("zValue")))
        fx.setZValue(integerAttribute(attributes, QStringLiteral("zValue")));
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("fxParams")) {
            readFxParams(reader, &fx);
        } else if (reader.name() == QLatin1String("attachments")) {
            CVxRefPtr<CVxProjTimelineFilter> sdkFx;
            fx.getVxsFx(&sdkFx);
            readAttachments(reader, sdkFx.get());
        } else {
            reader.skipCurrentElement();
        }
    }
}

} // namespace

void writeTimelineVideoFxs(QXmlStreamWriter& writer, const CTNTimeline& timeline)
{
    QList<CTNTimelineFilter*> fxs;
    timeline.getAllTimelineVideoFx(fxs);
    if (fxs.isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("timelineVideoFxs"));
    for (int index = 0; index < fxs.size(); ++index) {
        const CTNTimelineFilter* fx = fxs[index];
        CVxRefPtr<CVxProjTimelineFilter> sdkFx;
        fx->getVxsFx(&sdkFx);
        // One effect without its SDK effect leaves out that effect alone.
        if (!sdkFx) {
            CVxMessageLogger().error("timeline video fx is null, index: %d", index);
            continue;
        }
        writeTimelineVideoFx(writer, *fx, *sdkFx);
    }
    writer.writeEndElement();
}

void readTimelineVideoFxs(QXmlStreamReader& reader, CTNTimeline& timeline)
{
    while (reader.readNextStartElement()) {
        CTNTimelineFilter* fx = nullptr;
        if (reader.name() == QLatin1String("timelineVideoFx"))
            fx = recreate(timeline, reader.attributes());
        if (fx)
            readTimelineVideoFx(reader, *fx);
        else
            reader.skipCurrentElement();
    }
}

void applyTimelineVideoFxAttributes(const QXmlStreamAttributes& attributes, CTNTimelineFilter* filter)
{
    if (!filter)
        return;
    if (attributes.hasAttribute(QLatin1String("uiType")))
        filter->setUiType(integerAttribute(attributes, QStringLiteral("uiType")));
    applyEffectSettings(attributes, *filter);
}
