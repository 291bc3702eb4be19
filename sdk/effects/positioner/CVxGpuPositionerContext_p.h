#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxByteArray.h"
#include "CVxString.h"

#include <map>

// The state that one use of "gpu_positioner" keeps from render to render: the contexts of the
// storyboard effects that animate its slots, and the size of the background image last probed.
// Lives on the rendering thread of its effect, like every context; nothing is locked.
class CVxGpuPositionerContext : public CVxBaseEffectContext {
public:
    explicit CVxGpuPositionerContext(IVxEffectDescriptor* descriptor);
    ~CVxGpuPositionerContext() override;

    // The slot's context for the named storyboard effect, made through the positioner descriptor's
    // sub-effect descriptor on first use. A slot that changes between the plain and the 3D storyboard
    // releases the context of the other kind first. Null when the context cannot be made.
    IVxEffectContext* SlotContext(int slot, const CVxByteArray& subEffectName);

    // The background image whose size is known, so that a path is probed once.
    struct SImageSize {
        CVxString path;
        int width = -1;
        int height = -1;
    };
    SImageSize& BackgroundImage() { return m_backgroundImage; }

protected:
    void OnReset(void* argument1, void* argument2, void* argument3) override;
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

private:
    struct SSlotContext {
        CVxComPtr<IVxEffectContext> context;
        bool is3D = false;
    };
    // Ordered by slot, the order in which the hooks reach them.
    std::map<int, SSlotContext> m_slotContexts;
    SImageSize m_backgroundImage;
};
