#include "CVxARSceneEventKinds.h"

#include "CVxARSceneDescription.h"
#include "CVxARSceneRegistry.h"
#include "CVxMessageLogger.h"
#include "VxARSceneXml_p.h"

#include <algorithm>
#include <cmath>

CVxARSceneFaceActionEventDesc::CVxARSceneFaceActionEventDesc(
    CVxARSceneDescription* owner, CVxARSceneEventDesc* parent, EVxARSceneFaceActionMode mode)
    : CVxARSceneEventDesc(EVxARSceneEventKind::FaceAction, owner, parent)
    , mode(mode)
{
}

void CVxARSceneFaceActionEventDesc::read(CVxXmlStreamReader& reader)
{
    const CARSceneAttributes values(reader.attributes());
    minInterval = values.count("minInterval");
    const CVxStringRef type = values.text("actType");
    actType = owner->registry()->faceActionType(type);
    if (actType == -1) {
        CVxMessageLogger().warning() << "Invalid face action type: " << type.toString();
        reader.skipCurrentElement();
        return;
    }
    bool ok = false;
    const float value = values.text("threshold").toFloat(&ok);
    threshold = ok && !std::isnan(value) ? std::clamp(value, 0.0f, 1.0f) : 0.5f;
    readChildren(reader);
}

std::int32_t CVxARSceneFaceActionEventDesc::detectorIndex() const
{
    return owner->registry()->faceActionDetectorIndex(actType);
}

void CVxARSceneFaceEventDesc::read(CVxXmlStreamReader& reader)
{
    minInterval = CARSceneAttributes(reader.attributes()).count("minInterval");
    readChildren(reader);
}

CVxARSceneGestureEventDesc::CVxARSceneGestureEventDesc(
    CVxARSceneDescription* owner, CVxARSceneEventDesc* parent, bool on)
    : CVxARSceneEventDesc(EVxARSceneEventKind::Gesture, owner, parent)
    , on(on)
{
}

void CVxARSceneGestureEventDesc::read(CVxXmlStreamReader& reader)
{
    const CARSceneAttributes values(reader.attributes());
    minInterval = values.count("minInterval");
    const CVxStringRef type = values.text("gestureType");
    gestureType = owner->registry()->gestureType(type);
    if (gestureType == -1) {
        CVxMessageLogger().warning() << "Invalid gesture type: " << type.toString();
        reader.skipCurrentElement();
        return;
    }
    readChildren(reader);
}

std::int32_t CVxARSceneGestureEventDesc::detectorIndex() const
{
    return owner->registry()->gestureDetectorIndex(gestureType);
}

CVxARSceneTimerEventDesc::CVxARSceneTimerEventDesc(CVxARSceneDescription* owner, CVxARSceneEventDesc* parent)
    : CVxARSceneEventDesc(EVxARSceneEventKind::Timer, owner, parent)
{
}

void CVxARSceneTimerEventDesc::read(CVxXmlStreamReader& reader)
{
    if (parent) {
        perTarget = parent->isPerTarget();
        objectType = parent->targetObjectType();
    }
    const CARSceneAttributes values(reader.attributes());
    minInterval = values.count("minInterval");
    time = values.count("time");
    period = values.count("period");
    count = values.count("count");
    readChildren(reader);
}
