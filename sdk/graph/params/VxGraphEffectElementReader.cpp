#include "VxGraphEffectElementReader.h"

#include "CVxMessageLogger.h"
#include "VxStoryboardEffectElementReader.h"

void ParseGraphEffectElement(CVxGraphParamSet* set, CVxXmlStreamReader& reader, double effectDuration)
{
    const CVxString name = reader.attributes().value(CVxLatin1String("effectName")).toString();
    // Read here: the node's other attributes (its "name" among them) are not the effect's.
    if (name.isEmpty()) {
        CVxMessageLogger().error("name is empty!");
        reader.skipCurrentElement();
        return;
    }
    static const CVxString endElement("effectNode");
    ParseStoryboardEffectElement(set, reader, effectDuration, name, endElement);
}
