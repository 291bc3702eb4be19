/*
 * Maps file extensions to the formats read here and strips an importer down to the readers for
 * them. One table serves both: Vx3DModelFormatOf looks up a path's extension, and
 * Vx3DKeepModelReaders looks up those each reader lists.
 */
#include "Vx3DModelFormats_p.h"

#include "CVxFileInfo.h"

#include <assimp/BaseImporter.h>
#include <assimp/Importer.hpp>
#include <assimp/importerdesc.h>

#include <sstream>
#include <string>

namespace {

struct SModelExtension {
    const char* extension;
    EVx3DModelFormat format;
};

constexpr SModelExtension kModelExtensions[] = {
    { "gltf", EVx3DModelFormat::Gltf },
    { "glb", EVx3DModelFormat::Glb },
    { "obj", EVx3DModelFormat::Obj },
    { "fbx", EVx3DModelFormat::Fbx },
};

EVx3DModelFormat formatOfExtension(const std::string& extension)
{
    // The comparison is exact and the table is in lower case, so a path's extension is lowered
    // before the call: "FBX" is found as "fbx".
    for (const SModelExtension& known : kModelExtensions) {
        if (extension == known.extension)
            return known.format;
    }
    return EVx3DModelFormat::Other;
}

// A reader lists its extensions separated by spaces.
bool readsAModelFormat(const aiImporterDesc& description)
{
    std::istringstream extensions(description.mFileExtensions ? description.mFileExtensions : "");
    for (std::string extension; extensions >> extension;) {
        if (formatOfExtension(extension) != EVx3DModelFormat::Other)
            return true;
    }
    return false;
}

} // namespace

EVx3DModelFormat Vx3DModelFormatOf(const CVxString& path)
{
    return formatOfExtension(CVxFileInfo(path).suffix().toLower().toUtf8().constData());
}

void Vx3DKeepModelReaders(Assimp::Importer& importer)
{
    // Runs from the last reader down, since removing one moves those after it; going up would skip
    // the reader that slides into the gap.
    for (std::size_t i = importer.GetImporterCount(); i-- > 0;) {
        const aiImporterDesc* description = importer.GetImporterInfo(i);
        if (description && readsAModelFormat(*description))
            continue;
        // Unregistered, the reader is ours to delete.
        Assimp::BaseImporter* reader = importer.GetImporter(i);
        // If unregistering fails, the importer still owns the reader, and deleting it here would
        // free it twice.
        if (importer.UnregisterLoader(reader) == aiReturn_SUCCESS)
            delete reader;
    }
}
