/*
 * Decides from a path whether a model may go on to the importer, and logs the reason when it may
 * not. modelFileFault runs from cheap to costly tests: file type, extension, opening, size, and
 * last the nesting check of the format, which needs the whole content. The first fault ends the
 * tests, and an empty text means none was found.
 */
#include "Vx3DModelFileChecks_p.h"

#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "Vx3DFbxChecks_p.h"
#include "Vx3DGltfChecks_p.h"
#include "Vx3DModelFormats_p.h"
#include "Vx3DModelLimits_p.h"

#include <string>

namespace {

std::string modelFileFault(const CVxString& path)
{
    if (!CVxFileInfo(path).isFile())
        return "it is not a regular file";
    const EVx3DModelFormat format = Vx3DModelFormatOf(path);
    if (format == EVx3DModelFormat::Other)
        return "only glTF, glb, OBJ and FBX files are read";
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly))
        return "it does not open: " + std::string(file.errorString().toUtf8().constData());
    // Comes before readAll, so the limit also bounds the memory that the content takes.
    if (file.size() > kVx3DMaxModelFileBytes)
        return "it holds " + std::to_string(file.size()) + " bytes, more than "
            + std::to_string(kVx3DMaxModelFileBytes);
    // An OBJ nests nothing.
    if (format == EVx3DModelFormat::Obj)
        return std::string();
    const CVxByteArray bytes = file.readAll();
    if (format == EVx3DModelFormat::Gltf)
        return Vx3DGltfFault(bytes);
    if (format == EVx3DModelFormat::Glb)
        return Vx3DGlbFault(bytes);
    return Vx3DFbxFault(bytes);
}

} // namespace

bool Vx3DModelFileIsReadable(const CVxString& path)
{
    const std::string fault = modelFileFault(path);
    if (fault.empty())
        return true;
    CVxMessageLogger().error("Refused the 3D model %s: %s", path.toUtf8().constData(), fault.c_str());
    return false;
}
