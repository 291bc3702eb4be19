#include "CVxARSceneEffect.h"

#include "VxARSceneXml_p.h"

#include <algorithm>

CVxARSceneEffect::CVxARSceneEffect(EVxARSceneEffectKind kind, CVxARSceneDescription* owner)
    : kind(kind)
    , owner(owner)
{
}

CVxARSceneEffect::~CVxARSceneEffect() = default;

void CVxARSceneEffect::readCommon(const CVxXmlStreamAttributes& attributes)
{
    const CARSceneAttributes values(attributes);
    name = values.text("name").toString();
    disable = values.boolean("disable");
    inplace = values.boolean("inplace");
    regional = values.boolean("regional");
    regionalFeatherWidth = std::max(0.0f, values.number("regionalFeatherWidth"));
    regions.clear();
    for (const CVxStringRef& part : ARSceneList(values.text("regions"), ','))
        regions.push_back(ARSceneFloat(part));
}
