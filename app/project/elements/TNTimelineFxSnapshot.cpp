#include "TNTimelineFxSnapshot_p.h"

#include "CTNTimelineFilter.h"
#include "CVxProjTimelineFilter.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectElements.h"
#include "TNEffectSettings_p.h"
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
    writer.writeStartElement(QStringLiteral("timelineVideoFx"));
    writer.writeAttribute(QStringLiteral("uiType"), QString::number(fx.getUiType()));
    writer.writeAttribute(QStringLiteral("duration"), timeText(sdkFx->getOutPoint() - sdkFx->getInPoint()));
    writeEffectIdentity(writer, QStringLiteral("type"), fx.getFxType(), fx.getFxNameOrPackageId());
    writeEffectSettings(writer, sdkFx->effectInstance());
    writeFxParams(writer, sdkFx->effectInstance(), false, false);
    writeAttachments(writer, sdkFx.get());
    writer.writeEndElement();
    return true;
}

void readTimelineFxSnapshot(QXmlStreamReader& reader, CTNTimelineFilter& fx)
{
    applyTimelineVideoFxAttributes(reader.attributes(), &fx);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("fxParams"))
            readFxParams(reader, &fx);
        else
            reader.skipCurrentElement();
    }
}
