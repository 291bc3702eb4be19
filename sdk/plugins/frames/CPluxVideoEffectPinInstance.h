#pragma once

#include "CPluxVideoEffectPinDescriptor.h"
#include "CPluxVideoFrame.h"

class CPluxVideoEffectInstance;

// One pin of a live effect instance: the descriptor's name and direction through links, and the
// frame attached for the action in progress. Frames are attached, fetched and given back on the
// thread that runs the instance's actions.
class CPluxVideoEffectPinInstance : public CPluxObject {
public:
    // The effect instance is not counted: it owns the pin.
    CPluxVideoEffectPinInstance(CPluxVideoEffectInstance* effectInstance, CPluxVideoEffectPinDescriptor* descriptor);

    const CPluxPropertyDefinitionTable* definitionTable() const override;
    CPluxPropertySet* properties() override { return &m_properties; }

    CPluxVideoEffectInstance* effectInstance() const { return m_effectInstance; }
    CPluxVideoEffectPinDescriptor* descriptor() const { return m_descriptor.get(); }
    CPluxVideoFrame* frame() const { return m_frame.get(); }

    // Null detaches.
    void setFrame(CPluxVideoFrame* frame);
    // The attached frame's property set with one hold registered with the instance and one count
    // for the plug-in; null when no frame is attached.
    CPluxPropertySet* acquireFrame();
    // Gives back a frame the plug-in fetched; false when the handle is no frame or the plug-in holds
    // none of that frame for the instance.
    static bool releasePluginFrame(CPluxPropertySet* frameSet);

private:
    CPluxVideoEffectInstance* const m_effectInstance;
    const CVxRefPtr<CPluxVideoEffectPinDescriptor> m_descriptor;
    // Declared after the descriptor, so that it goes first.
    CVxRefPtr<CPluxVideoFrame> m_frame;
    CPluxPropertySet m_properties;
};
