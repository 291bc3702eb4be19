#include "CVxARSceneEffect2D.h"

#include "CVxARSceneDescription.h"
#include "CVxARSceneRegistry.h"
#include "VxARSceneXml_p.h"

CVxARSceneEffect2D::CVxARSceneEffect2D(CVxARSceneDescription* owner)
    : CVxARSceneEffect(EVxARSceneEffectKind::Effect2D, owner)
{
}

void CVxARSceneEffect2D::read(CVxXmlStreamReader& reader)
{
    readCommon(reader.attributes());
    const CARSceneAttributes values(reader.attributes());
    source = values.text("source").toString();
    noBackground = values.boolean("noBackground");
    const CVxStringRef target = values.text("targetObjectType");
    if (!target.isEmpty())
        targetObjectTypeValue = owner->registry()->objectType(target);
    if (targetObjectTypeValue != -1)
        perTargetStateControl = values.boolean("perTargetStateControl");
    reader.skipCurrentElement();
}
