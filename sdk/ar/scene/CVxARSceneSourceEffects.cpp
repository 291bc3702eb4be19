/*
 * Reads a source sub-effect from its element; the per-target flag counts only when there is a
 * source.
 */
#include "CVxARSceneSourceEffects.h"

#include "VxARSceneXml_p.h"

void CVxARSceneSourceEffect::read(CVxXmlStreamReader& reader)
{
    readCommon(reader.attributes());
    const CARSceneAttributes values(reader.attributes());
    source = values.text("source").toString();
    if (!source.isEmpty())
        perTargetStateControl = values.boolean("perTargetStateControl");
    reader.skipCurrentElement();
}
