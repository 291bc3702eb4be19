/*
 * Saves one timeline effect as an XML element and later puts that state back onto an effect that
 * already exists. The writer takes the effect's identity from the wrapper, and its length,
 * settings, parameters and attachments from the SDK effect behind it. The reader applies
 * attributes first, then resets the parameters, then lets the children fill them, so saved values
 * come last and win.
 */
#include "TNTimelineFxSnapshot_p.h"

#include "CTNTimelineFilter.h"
#include "CVxProjTimelineFilter.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectElements.h"
#include "TNEffectSettings_p.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"
#include "TNXmlText_p.h"

bool writeTimelineFxSnapshot(CVxXmlStreamWriter& writer, const CTNTimelineFilter& fx)
{
    CVxRefPtr<CVxProjTimelineFilter> sdkFx;
    fx.getVxsFx(&sdkFx);
    // Checked before the start element, so a failed write leaves no half-open element.
    if (!sdkFx)
        return false;
    writer.writeStartElement(CVxLatin1String("timelineVideoFx"));
    writeAttribute(writer, "uiType", QString::number(fx.getUiType()));
    // An effect from 2000000 to 5000000 gives a length of 3000000, wherever it lies.
    writeAttribute(writer, "duration", timeText(sdkFx->getOutPoint() - sdkFx->getInPoint()));
    writeEffectIdentity(writer, "type", fx.getFxType(), fx.getFxNameOrPackageId());
    writeEffectSettings(writer, sdkFx->effectInstance());
    writeFxParams(writer, sdkFx->effectInstance(), false, false);
    writeAttachments(writer, sdkFx.get());
    writer.writeEndElement();
    return true;
}

void readTimelineFxSnapshot(CVxXmlStreamReader& reader, CTNTimelineFilter& fx)
{
    applyTimelineVideoFxAttributes(reader.attributes(), &fx);
    // The snapshot leaves out the values at their defaults: those the effect took since must go
    // back too.
    resetEveryParam(fx);
    while (reader.readNextStartElement()) {
        if (isElement(reader, "fxParams"))
            readFxParams(reader, &fx);
        else
            reader.skipCurrentElement();
    }
}
