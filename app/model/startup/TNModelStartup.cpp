// Installs this library's timeline wrappers for the engine bridge before main. Linked as an object
// into every program that links app_model, since nothing refers to it.
#include "CTNTimelineWrappers.h"

namespace {

const struct SModelStartup {
    SModelStartup() { installTimelineWrappers(&wrappers); }
    CTNTimelineWrappers wrappers;
} kStartup;

} // namespace
