// The property effect of a clip snapshot, keyframes and all.
#include "TNPropertyFxElement_p.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxProjVideoClip.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNFxParamsElement.h"
#include "TNXmlText_p.h"

#include <vector>

namespace {

void removeEveryKeyframe(CTNVideoClipFilter& fx)
{
    const CVxAppFxInstance* instance = fx.getInstance();
    if (!instance)
        return;
    std::vector<SVxAppFxParamInfo> params;
    instance->descriptor()->getAllParamsDef(&params);
    for (const SVxAppFxParamInfo& param : params) {
        if (fx.hasKeyframes(param.name))
            fx.removeAllKeyframes(param.name);
    }
}

} // namespace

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
        removeEveryKeyframe(*fx);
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
