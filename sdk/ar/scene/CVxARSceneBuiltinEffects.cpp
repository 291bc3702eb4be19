/*
 * Reads the attributes before skipping, which leaves the start tag behind.
 */
#include "CVxARSceneBuiltinEffects.h"

#include "CVxXmlStreamReader.h"

void CVxARSceneBuiltinEffect::read(CVxXmlStreamReader& reader)
{
    readCommon(reader.attributes());
    reader.skipCurrentElement();
}
