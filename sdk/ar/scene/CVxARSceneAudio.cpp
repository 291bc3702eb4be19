/*
 * Holds the reading shared by sounds and music, which copies both attributes before the reader
 * skips past the start tag.
 */
#include "CVxARSceneAudio.h"

#include "VxARSceneXml_p.h"

CVxARSceneAudio::CVxARSceneAudio(EKind kind, CVxARSceneDescription* owner)
    : kind(kind)
    , owner(owner)
{
}

CVxARSceneAudio::~CVxARSceneAudio() = default;

void CVxARSceneAudio::readAttributes(CVxXmlStreamReader& reader)
{
    const CARSceneAttributes values(reader.attributes());
    name = values.text("name").toString();
    source = values.text("source").toString();
    reader.skipCurrentElement();
}
