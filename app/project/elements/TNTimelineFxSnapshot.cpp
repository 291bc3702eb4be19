#include "TNTimelineFxSnapshot_p.h"

#include "CTNTimelineFilter.h"
#include "CVxProjTimelineVideoFx.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectElements_p.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

bool writeTimelineFxSnapshot(QXmlStreamWriter& writer, const CTNTimelineFilter& fx)
{
    CVxRefPtr<CVxProjTimelineFilter> sdkFx;
    fx.getVxsFx(&sdkFx);
    if (!sdkFx)
        return false;
    const auto* videoFx = sdkFx->objectType() == VxProjTimelineVideoFxType
        ? static_cast<const CVxProjTimelineVideoFx*>(sdkFx.get())
        : nullptr;
    writer.writeStartElement(QStringLiteral("timelineVideoFx"));
    writer.writeAttribute(QStringLiteral("uiType"), QString::number(fx.getUiType()));
    writer.writeAttribute(QStringLiteral("duration"), timeText(sdkFx->getOutPoint() - sdkFx->getInPoint()));
    writeEffectIdentity(writer, QStringLiteral("type"), videoFx ? videoFx->kind() : kBuiltinEffect, *sdkFx,
        videoFx ? videoFx->packageId().toQString() : QString());
    writeEffectSettings(writer, sdkFx->effectInstance());
    writeFxParams(writer, sdkFx->effectInstance(), false, false);
    writeAttachments(writer, sdkFx.get());
    writer.writeEndElement();
    return true;
}

void readTimelineFxSnapshot(QXmlStreamReader& reader, CTNTimelineFilter& fx)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("uiType")))
        fx.setUiType(integerAttribute(attributes, QStringLiteral("uiType")));
    readEffectSettings(attributes, fx);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("fxParams"))
            readFxParams(reader, &fx);
        else
            reader.skipCurrentElement();
    }
}
