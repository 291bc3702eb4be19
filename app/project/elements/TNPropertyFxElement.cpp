// The property effect of a clip snapshot, keyframes and all.
#include "TNPropertyFxElement_p.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxAppFxInstance.h"
#include "CVxProjVideoClip.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNFxParamsElement.h"
#include "TNXmlText_p.h"

void writePropertyFx(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip)
{
    const CVxProjVideoFx* fx = clip.findPropertyVideoFx();
    writer.writeStartElement(CVxLatin1String("propertyFx"));
    writeFxParams(writer, fx ? fx->effectInstance() : nullptr, false, false);
    writer.writeEndElement();
}

void readPropertyFx(CVxXmlStreamReader& reader, CTNVideoClip& clip)
{
    const CVxProjClip* sdkClip = clip.getVxsProjClip();
    const bool held = sdkClip && sdkClip->objectType() == VxProjVideoClipType
        && static_cast<const CVxProjVideoClip*>(sdkClip)->findPropertyVideoFx();
    CTNVideoClipFilter* fx = held ? clip.getPropertyVideoFx() : nullptr;
    if (fx)
        resetEveryParam(*fx);
    while (reader.readNextStartElement()) {
        if (!isElement(reader, "fxParams")) {
            reader.skipCurrentElement();
            continue;
        }
        // Asking the wrapper for the effect makes one: only values of the element's own need it.
        if (!fx)
            fx = clip.getPropertyVideoFx();
        readFxParams(reader, fx);
    }
}
