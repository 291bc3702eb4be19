// The timeline's "timelineVideoFxs" element.
#include "TNEffectElements.h"

#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimelineFilter.h"
#include "CVxXmlStreamWriter.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectSettings_p.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"
#include "TNXmlText_p.h"

#include <QXmlStreamReader>

namespace {

void writeTimelineVideoFx(CVxXmlStreamWriter& writer, const CTNTimelineFilter& fx, CVxProjTimelineFilter& sdkFx)
{
    writer.writeStartElement(CVxLatin1String("timelineVideoFx"));
    writeAttribute(writer, "uiIndex", QString::number(fx.getUiIndex()));
    writeAttribute(writer, "uiType", QString::number(fx.getUiType()));
    writeAttribute(writer, "displayName", fx.getDisplayName());
    writeAttribute(writer, "inPoint", timeText(fx.getInPoint()));
    writeAttribute(writer, "duration", timeText(fx.getDuration()));
    writeEffectIdentity(writer, "type", fx.getFxType(), fx.getFxNameOrPackageId());
    writeEffectSettings(writer, sdkFx.effectInstance());
    writeAttribute(writer, "zValue", numberText(sdkFx.getZValue()));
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

void writeTimelineVideoFxs(CVxXmlStreamWriter& writer, const CTNTimeline& timeline)
{
    QList<CTNTimelineFilter*> fxs;
    timeline.getAllTimelineVideoFx(fxs);
    if (fxs.isEmpty())
        return;
    writer.writeStartElement(CVxLatin1String("timelineVideoFxs"));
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
