// Installs the importer of the detector manager's fake-face models before main; linked as an
// object into every program that links the library.
#include "CVx3DFakeFaceSceneImporter.h"

namespace {

// Its destruction does nothing, so a manager closed at exit may still give its scenes back.
CVx3DFakeFaceSceneImporter s_fakeFaceSceneImporter;

const struct SFakeFaceSceneImporterInstaller {
    SFakeFaceSceneImporterInstaller() { VxSetFakeFaceSceneImporter(&s_fakeFaceSceneImporter); }
} kFakeFaceSceneImporterInstaller;

} // namespace
