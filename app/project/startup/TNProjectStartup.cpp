// Installs this library's project document and element codec for the engine bridge and the model
// before main. Linked as an object into every program that links app_project, since nothing refers
// to it.
#include "CTNElementCodec.h"
#include "CTNProjectDocument.h"

namespace {

const struct SProjectStartup {
    SProjectStartup()
    {
        installProjectDocument(&document);
        installElementCodec(&codec);
    }
    CTNProjectDocument document;
    CTNElementCodec codec;
} kStartup;

} // namespace
