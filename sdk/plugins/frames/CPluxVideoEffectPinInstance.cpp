/*
 * Lends frames to the plug-in and takes them back, keeping two counts in step: the instance's
 * registry of holds and the frame's own reference count. Fetching raises both and giving back
 * lowers both. The pin's own reference is separate, so detaching a pin does not destroy a frame
 * the plug-in still holds.
 */
#include "CPluxVideoEffectPinInstance.h"

#include "CPluxVideoEffectInstance.h"
#include "CVxMessageLogger.h"
#include "VxPluxDefinitionTables.h"

CPluxVideoEffectPinInstance::CPluxVideoEffectPinInstance(
    CPluxVideoEffectInstance* effectInstance, CPluxVideoEffectPinDescriptor* descriptor)
    : CPluxObject(kPluxObjectPinInstance)
    , m_effectInstance(effectInstance)
    , m_descriptor(VxPluxRetain(descriptor))
    , m_properties(this)
{
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(objectType())) });
    // Linked to the descriptor's set, which m_descriptor keeps alive as long as this pin.
    m_properties.link(kPluxPropName, descriptor->properties());
    m_properties.link(kPluxPropPinIsInput, descriptor->properties());
}

const CPluxPropertyDefinitionTable* CPluxVideoEffectPinInstance::definitionTable() const
{
    return VxPluxObjectDefinitionTable(objectType());
}

void CPluxVideoEffectPinInstance::setFrame(CPluxVideoFrame* frame)
{
    m_frame = VxPluxRetain(frame);
}

CPluxPropertySet* CPluxVideoEffectPinInstance::acquireFrame()
{
    if (!m_frame)
        return nullptr;
    m_effectInstance->registerFrame(m_frame.get());
    m_frame->addRef();
    return m_frame->properties();
}

bool CPluxVideoEffectPinInstance::releasePluginFrame(CPluxPropertySet* frameSet)
{
    if (!frameSet)
        return false;
    CPluxVideoFrame* frame = CPluxVideoFrame::fromPropertySet(frameSet);
    if (!frame) {
        CVxMessageLogger().warning("Try to release a non video frame object!");
        return false;
    }
    CPluxVideoEffectPinInstance* pin = frame->pinInstance();
    // A count the plug-in does not hold is never dropped: it would free a frame a pin still holds.
    if (!pin || !pin->effectInstance()->unregisterFrame(frame)) {
        CVxMessageLogger().warning("Try to unregister a non-exist pin video frame!");
        return false;
    }
    // Drops the count added in acquireFrame. The frame may be destroyed here if its pin has
    // already let go, so it is not touched afterwards.
    frame->release();
    return true;
}
