/*
 * Parses the triggers of a scene description and decides on which occurrences of an event they
 * apply. The common part resolves the target names against the owner's sub-effects at once and
 * stores the resulting object type and per-target flag, so a sub-effect added to the owner later
 * is not reflected. The kind's own part runs second and alone decides whether the trigger is kept.
 */
#include "CVxARSceneTriggerDesc.h"

#include "CVxARSceneDescription.h"
#include "CVxARSceneEffect.h"
#include "VxARSceneXml_p.h"

#include <algorithm>

CVxARSceneTriggerDesc::CVxARSceneTriggerDesc(EVxARSceneTriggerKind kind, CVxARSceneDescription* owner)
    : kind(kind)
    , owner(owner)
{
}

CVxARSceneTriggerDesc::~CVxARSceneTriggerDesc() = default;

bool CVxARSceneTriggerDesc::read(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    readCommon(attributes);
    const bool kept = readKind(attributes);
    // The element is consumed for a dropped trigger too, so the caller's reader goes on at the
    // same place either way.
    reader.skipCurrentElement();
    return kept;
}

void CVxARSceneTriggerDesc::readCommon(const CVxXmlStreamAttributes& attributes)
{
    const CARSceneAttributes values(attributes);
    const CVxStringRef text = values.text("target");
    if (!text.isEmpty()) {
        target = text.toString();
        const std::vector<CVxStringRef> names = ARSceneList(text, '|');
        if (names.size() < 2) {
            // An unknown name leaves type -1 and per-target false.
            if (const CVxARSceneEffect* effect = owner->findEffect(target)) {
                targetObjectType = effect->targetObjectType();
                targetPerTarget = effect->isPerTargetStateControl();
            }
        } else {
            multiTarget = true;
            std::vector<const CVxARSceneEffect*> found;
            for (const CVxStringRef& name : names) {
                if (const CVxARSceneEffect* effect = owner->findEffect(name.toString()))
                    found.push_back(effect);
            }
            if (!found.empty()) {
                targetObjectType = found.front()->targetObjectType();
                for (const CVxARSceneEffect* effect : found) {
                    // One differing type is enough to make the whole list a mix, marked by -1.
                    // Names that were not found have no say.
                    if (effect->targetObjectType() != targetObjectType) {
                        targetObjectType = -1;
                        break;
                    }
                }
            }
            // With no sub-effect found the type is still -1, which matters here because all_of
            // over an empty list would be true.
            if (targetObjectType != -1) {
                targetPerTarget = std::all_of(found.begin(), found.end(),
                    [](const CVxARSceneEffect* effect) { return effect->isPerTargetStateControl(); });
            }
        }
    }
    // Negative numbers become 0, so a given index never turns into the -1 that stands for every
    // occurrence.
    const std::vector<CVxStringRef> index = ARSceneList(values.text("index"), ',');
    if (!index.empty())
        indexFirst = std::max(0, ARSceneInteger(index[0]));
    if (index.size() > 1)
        indexStep = std::max(0, ARSceneInteger(index[1]));
    timeout = values.count("timeout");
}

bool CVxARSceneTriggerDesc::matchesIndex(std::int32_t n) const
{
    if (indexFirst < 0 || n == indexFirst)
        return true;
    if (n < indexFirst)
        return false;
    // Index "2,3" matches 2, 5, 8 and so on; "2" alone has step 0 and matches 2 only, the test of
    // the step also preventing a division by zero.
    return indexStep > 0 && (n - indexFirst) % indexStep == 0;
}

bool CVxARSceneToggleEmitterDesc::readKind(const CVxXmlStreamAttributes& attributes)
{
    emitter = CARSceneAttributes(attributes).text("emitter").toString();
    return !emitter.isEmpty();
}

bool CVxARSceneChangeAnimationDesc::readKind(const CVxXmlStreamAttributes& attributes)
{
    const std::vector<CVxStringRef> parts = ARSceneList(CARSceneAttributes(attributes).text("animation"), ':');
    // "hat:spin" gives object "hat" and animation "spin"; parts after the second are ignored.
    if (parts.size() < 2)
        return false;
    objectName = parts[0].toString();
    animationName = parts[1].toString();
    return true;
}

bool CVxARScenePlaySoundDesc::readKind(const CVxXmlStreamAttributes& attributes)
{
    numLoops = CARSceneAttributes(attributes).integer("numLoops");
    return true;
}

bool CVxARSceneToggleMusicDesc::readKind(const CVxXmlStreamAttributes& attributes)
{
    numLoops = CARSceneAttributes(attributes).integer("numLoops");
    return true;
}
