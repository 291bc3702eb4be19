/*
 * Reads one scene object from its XML element: id, the kind's own attributes, children, then a
 * default parameter set if none was read. ReadXml fixes that order and calls the virtual hooks of
 * the kind in between. Failure is not returned: it shows afterwards in IsInvalid, which the caller
 * must ask before filing the object. Parameter sets are built with the registry of the store
 * behind the description, so m_description must be set and alive while reading.
 */
#include "CVxStoryboard3DObjectBase.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxXmlStreamReader.h"
#include "VxDescriptionValues.h"
#include "VxStoryboard3DAttributes_p.h"
#include "VxXmlChildren.h"
#include "VxStoryboardEffectElementReader.h"

CVxStoryboard3DObjectBase::CVxStoryboard3DObjectBase(CVxStoryboard3DSceneDescription* description)
    : m_description(description)
{
}

CVxStoryboard3DObjectBase::~CVxStoryboard3DObjectBase() = default;

// Covers a reading that stopped early as well: without an id, or after refused attributes, no
// parameter set was made.
bool CVxStoryboard3DObjectBase::IsInvalid() const
{
    return m_id.isEmpty() || !m_paramSet || m_paramSet->IsEmpty();
}

void CVxStoryboard3DObjectBase::ReadXml(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    if (!VxStoryboard3DReadId(reader, attributes, &m_id))
        return;
    if (!ReadAttributes(attributes)) {
        reader.skipCurrentElement();
        return;
    }
    // Asked for after ReadAttributes, so a kind may let the name depend on its attributes.
    const CVxString effectName = EffectName();
    VxReadXmlChildren(reader, [&] {
        if (reader.name() == CVxLatin1String("paramSet"))
            ReadParamSet(reader, effectName);
        else
            ReadChild(reader);
    });
    // Runs after all children, since a "paramSet" may stand anywhere among them; an empty one left
    // the slot null and also gets the defaults here.
    if (!m_paramSet)
        m_paramSet = CreateDefaultParamSet(effectName);
    FinishReading();
}

void CVxStoryboard3DObjectBase::ReadChild(CVxXmlStreamReader& reader)
{
    reader.skipCurrentElement();
}

void CVxStoryboard3DObjectBase::ReadParamSet(CVxXmlStreamReader& reader, const CVxString& effectName)
{
    // The first non-empty set wins. The refused element must still be skipped, so that the reader
    // goes on behind it.
    if (m_paramSet) {
        reader.skipCurrentElement();
        CVxMessageLogger().error("You can't have more than one internal effect!");
        return;
    }
    ReadParamSetInto(reader, effectName, "paramSet", &m_paramSet);
}

void CVxStoryboard3DObjectBase::ReadParamSetInto(CVxXmlStreamReader& reader, const CVxString& effectName,
    const char* elementName, std::unique_ptr<CVxStoryboardParamSet>* slot)
{
    // Parsed into a local set first, so an empty result leaves the slot as it was.
    auto set = std::make_unique<CVxStoryboardParamSet>(m_description->store()->paramRegistry());
    ParseStoryboardEffectElement(
        set.get(), reader, m_description->effectDuration(), effectName, CVxString(CVxLatin1String(elementName)));
    if (!set->IsEmpty())
        *slot = std::move(set);
}

std::unique_ptr<CVxStoryboardParamSet> CVxStoryboard3DObjectBase::CreateDefaultParamSet(
    const CVxString& effectName) const
{
    CVxStoryboardParamRegistry* registry = m_description->store()->paramRegistry();
    const CVxStoryboardEffectDef* def = registry->FindEffectDef(effectName);
    // The null ends up in m_paramSet when ReadXml asked, which makes the object invalid.
    if (!def) {
        CVxMessageLogger().error() << "Invalid effect name " << effectName;
        return nullptr;
    }
    auto set = std::make_unique<CVxStoryboardParamSet>(registry);
    set->SetEffectDef(def);
    return set;
}

void CVxStoryboard3DObjectBase::ReadSelected(const CVxXmlStreamAttributes& attributes)
{
    const CVxStringRef value = VxStoryboard3DAttribute(attributes, "selected");
    if (!value.isNull())
        m_selected = ParseBooleanString(value);
}

// The text is kept as written; ComposeTransform tells only "xyz" from the rest.
void CVxStoryboard3DObjectBase::ReadRotationOrder(const CVxXmlStreamAttributes& attributes)
{
    const CVxStringRef value = VxStoryboard3DAttribute(attributes, "rotOrder");
    if (!value.isNull())
        m_rotationOrder = value.toString();
}

void CVxStoryboard3DObjectBase::ReadReferenceImageCentre(const CVxXmlStreamAttributes& attributes)
{
    const CVxStringRef value = VxStoryboard3DAttribute(attributes, "refImageCenter");
    if (!value.isNull())
        m_referenceImageCentre = ParseBooleanString(value);
}
