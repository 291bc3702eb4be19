#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"

#include <cstdint>
#include <functional>

class IVxEffectContext;
class IVxEffectSettings;
class IVxVideoEffect;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// The positioner's storyboard slots: 1 and 3 animate the clip before its transform, 2 and 4 after
// it, and 5 draws the background image. Slots 1, 2 and 5 share one time window, 3 and 4 another.
enum EVxPositionerSlot : int {
    VxPositionerSlotIn1 = 1,
    VxPositionerSlotOut1 = 2,
    VxPositionerSlotIn2 = 3,
    VxPositionerSlotOut2 = 4,
    VxPositionerSlotBackgroundImage = 5,
};

// What a slot answers when it does not render at this time; never an error to the positioner.
constexpr VxResult VxResultSlotNotActive = static_cast<VxResult>(0x86666016u);

// The settings' times (microseconds) with the slot's window applied: start and end are moved by the
// window's offsets where they are set. Plain value.
struct SVxPositionerSlotTimes {
    std::int64_t current = 0;
    std::int64_t start = 0;
    std::int64_t end = 1;
};
SVxPositionerSlotTimes VxPositionerSlotTimes(IVxEffectSettings* settings, int slot);

// What a slot hands to its storyboard. Plain value.
struct SVxPositionerSlotSource {
    CVxString file;
    CVxString text;
    CVxString folder;
    bool is3D = false;
};

// Whether one of slots 1 to 4 renders at the frame's time: its window holds the time and it has a
// description file or text. source (which may be null) receives the slot's parameters only then.
bool VxPositionerSlotActive(IVxEffectSettings* settings, int slot, SVxPositionerSlotSource* source);

// The sub-effect of the positioner by name, or null.
using FVxPositionerSubEffect = std::function<CVxComPtr<IVxVideoEffect>(const char* name)>;

// The storyboard renders of one positioner render, or of one preparation of its context. It keeps
// the pointers it is given for its own lifetime only; used on the rendering thread.
class CVxPositionerSlots {
public:
    CVxPositionerSlots(const FVxPositionerSubEffect& subEffect, IVxVideoEffectResourceManager* manager,
        IVxEffectSettings* settings, IVxEffectContext* context);

    bool Active(int slot) const { return slot >= 1 && slot <= 4 && m_active[slot - 1]; }

    // Renders the slot's storyboard from source into target. VxResultSlotNotActive for a slot 1 to 4
    // that does not render at this time, VxResultFailure when the storyboard, its settings or its
    // context cannot be had; otherwise the storyboard's answer. fillWithColor asks the storyboard to
    // lay the picture over the background colour.
    VxResult Render(int slot, IVxVideoFrame* source, IVxVideoFrame* target, bool fillWithColor);

    // Slot 1 or 3 on the current frame, into a new frame of the output's geometry that then becomes
    // the current frame; an inactive slot leaves it as it is and answers 0.
    VxResult RenderBeforeTransform(int slot, IVxVideoFrame* output, CVxComPtr<IVxVideoFrame>* current);

    // Slots 2 and 4 in turn on the transformed clip. A slot draws into the output unless the clip
    // is to be joined with a separate background, or slot 4 follows; fillWithColor lets a slot that
    // draws into the output lay the clip over the background colour. foreground receives the result.
    VxResult RenderAfterTransform(
        IVxVideoFrame* output, bool separateBackground, bool fillWithColor, CVxComPtr<IVxVideoFrame>* foreground);

    // Prepares the contexts of the active slots 1 to 4 in order, passing value on.
    void Prepare(void* value);

private:
    // The storyboard that renders the source, and its settings without the frame's values.
    CVxComPtr<IVxVideoEffect> storyboard(const SVxPositionerSlotSource& source) const;
    CVxComPtr<IVxEffectSettings> storyboardSettings(
        IVxVideoEffect* storyboard, const SVxPositionerSlotSource& source) const;
    IVxEffectContext* slotContext(int slot, const SVxPositionerSlotSource& source) const;
    // The source of slot 5, whose description is made for the target; false when it cannot be.
    bool backgroundImageSource(IVxVideoFrame* target, SVxPositionerSlotSource* source) const;

    FVxPositionerSubEffect m_subEffect;
    IVxVideoEffectResourceManager* m_manager;
    IVxEffectSettings* m_settings;
    IVxEffectContext* m_context;
    bool m_active[4] = {};
};
