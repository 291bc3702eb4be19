// Installs this library's timeline and effect wrappers for the engine bridge before main. Linked as an object
// into every program that links app_model, since nothing refers to it.
#include "CTNEffectWrappers.h"
#include "CTNTimelineWrappers.h"

namespace {

const struct SModelStartup {
    SModelStartup()
    {
        installTimelineWrappers(&timelineWrappers);
        installEffectWrappers(&effectWrappers);
    }
    CTNTimelineWrappers timelineWrappers;
    CTNEffectWrappers effectWrappers;
} kStartup;

} // namespace
