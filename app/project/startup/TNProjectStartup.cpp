// Installs this library's project document for the engine bridge before main. Linked as an object
// into every program that links app_project, since nothing refers to it.
#include "CTNProjectDocument.h"

namespace {

const struct SProjectStartup {
    SProjectStartup() { installProjectDocument(&document); }
    CTNProjectDocument document;
} kStartup;

} // namespace
