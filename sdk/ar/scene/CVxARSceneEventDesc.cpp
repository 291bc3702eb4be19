#include "CVxARSceneEventDesc.h"

#include "CVxARSceneTriggerDesc.h"
#include "CVxARSceneTriggerScheduler.h"
#include "CVxMessageLogger.h"
#include "VxARSceneEventReading.h"
#include "VxARSceneXml_p.h"

CVxARSceneEventDesc::CVxARSceneEventDesc(
    EVxARSceneEventKind kind, CVxARSceneDescription* owner, CVxARSceneEventDesc* parent)
    : kind(kind)
    , owner(owner)
    , parent(parent)
{
}

CVxARSceneEventDesc::~CVxARSceneEventDesc() = default;

int CVxARSceneEventDesc::depth() const
{
    int count = 0;
    for (const CVxARSceneEventDesc* outer = parent; outer; outer = outer->parent)
        ++count;
    return count;
}

void CVxARSceneEventDesc::readChildren(CVxXmlStreamReader& reader)
{
    ARSceneChildren(reader, [&] {
        const CVxStringRef name = reader.name();
        if (ARSceneIs(name, "trigger")) {
            if (std::optional<SVxARSceneTriggerEntry> entry = readARSceneTriggerEntry(owner, reader))
                triggers.push_back(std::move(*entry));
        } else if (ARSceneIs(name, "triggerScheduler")) {
            if (std::optional<SVxARSceneTriggerEntry> entry = readARSceneTriggerScheduler(owner, reader))
                triggers.push_back(std::move(*entry));
        } else if (ARSceneIs(name, "event")) {
            std::unique_ptr<CVxARSceneEventDesc> event = readARSceneEvent(owner, reader, this);
            if (!event)
                return;
            if (event->targetObjectType() == targetObjectType()) {
                children.push_back(std::move(event));
                return;
            }
            CVxMessageLogger().error(
                "Mismatch object type between %d and %d", int(event->targetObjectType()), int(targetObjectType()));
        } else {
            reader.skipCurrentElement();
        }
    });
}
