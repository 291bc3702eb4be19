// Installs this library's timeline and effect wrappers and its timeline items for the engine bridge
// before main. Linked as an object into every program that links app_model, since nothing refers
// to it.
#include "CTNEffectWrappers.h"
#include "CTNSpeechClipFields.h"
#include "CTNTimelineItems.h"
#include "CTNTimelineWrappers.h"

namespace {

const struct SModelStartup {
    SModelStartup()
    {
        installTimelineWrappers(&timelineWrappers);
        installEffectWrappers(&effectWrappers);
        installTimelineItems(&timelineItems);
        installSpeechClipFields(&speechClipFields);
    }
    CTNTimelineWrappers timelineWrappers;
    CTNEffectWrappers effectWrappers;
    CTNTimelineItems timelineItems;
    CTNSpeechClipFields speechClipFields;
} kStartup;

} // namespace
