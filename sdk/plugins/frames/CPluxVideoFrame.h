#pragma once

#include "CPluxObject.h"
#include "CPluxPropertySet.h"
#include "IVxVideoFrame.h"
#include "CVxLightUnknown.h"

class CPluxVideoEffectPinInstance;

// An SDK frame as a plug-in sees it: a property set that describes the frame's size, format,
// memory or OpenGL texture, made on the rendering thread when a frame is attached to a pin. Only
// kPluxPropFrameUpsideDown stays writable. Lives while the pin, the instance's frame registry or
// the plug-in holds it.
class CPluxVideoFrame : public CPluxObject {
public:
    CPluxVideoFrame(CPluxVideoEffectPinInstance* pinInstance, IVxVideoFrame* frame, std::int32_t renderContext);

    const CPluxPropertyDefinitionTable* definitionTable() const override;
    CPluxPropertySet* properties() override { return &m_properties; }

    // Null once the instance of the pin is gone.
    CPluxVideoEffectPinInstance* pinInstance() const { return m_pinInstance; }
    void detachFromPin() { m_pinInstance = nullptr; }
    IVxVideoFrame* frame() const { return m_frame.get(); }

    // The frame behind a property-set handle, or null when the set's owner is no frame.
    static CPluxVideoFrame* fromPropertySet(CPluxPropertySet* set);

private:
    void describeFrame(IVxVideoFrame* frame);

    CPluxVideoEffectPinInstance* m_pinInstance;
    const CVxComPtr<IVxVideoFrame> m_frame;
    const std::int32_t m_renderContext;
    CPluxPropertySet m_properties;
};
