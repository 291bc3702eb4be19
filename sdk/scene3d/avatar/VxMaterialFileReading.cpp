/*
 * Reads material JSON in two steps: VxReadMaterialArray opens and parses the file, then the caller
 * passes the array's elements one by one to VxReadMaterial. That starts from the default values
 * and overwrites what the element names, with texture names going through VxMaterialTexture. No
 * state is kept between calls.
 */
#include "VxMaterialFileReading_p.h"

#include "CVxFile.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxMessageLogger.h"
#include "VxDescriptionValues.h"
#include "VxPackageNames.h"

#include <algorithm>
#include <cfloat>

namespace {

void materialColor(const CVxJsonObject& element, const char* key, float* color)
{
    // An absent key leaves the caller's colour as it was; a present one replaces all four
    // components.
    const CVxJsonValue value = element.value(CVxLatin1String(key));
    if (value.isUndefined())
        return;
    const CVxVector4D rgba = ParseFloat4String(value.toString());
    color[0] = rgba.x;
    color[1] = rgba.y;
    color[2] = rgba.z;
    color[3] = rgba.w;
}

void materialNumber(const CVxJsonObject& element, const char* key, float* number)
{
    const CVxJsonValue value = element.value(CVxLatin1String(key));
    // The clamp comes before the narrowing because converting a double beyond float's range is
    // undefined: 1e300 becomes FLT_MAX.
    if (!value.isUndefined())
        *number = float(std::clamp(value.toDouble(0), double(-FLT_MAX), double(FLT_MAX)));
}

} // namespace

bool VxReadMaterialArray(
    const CVxString& path, const char* openMessage, const char* invalidMessage, CVxJsonArray* materials)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error("%s%s due to %s", openMessage, path.toUtf8().constData(),
            file.errorString().toUtf8().constData());
        return false;
    }
    const CVxByteArray bytes = file.readAll();
    file.close();
    const CVxJsonDocument document = CVxJsonDocument::fromJson(bytes);
    if (document.isNull()) {
        CVxMessageLogger().error("%s%s is invalid!", invalidMessage, path.toUtf8().constData());
        return false;
    }
    *materials = document.object().value(CVxLatin1String("materials")).toArray();
    // Only the opening and the parsing decide the result: a JSON document without a "materials"
    // key still gives true.
    return true;
}

CVxString VxMaterialTexture(const CVxJsonObject& element, const char* key, const CVxString& folder)
{
    const CVxString name = element.value(CVxLatin1String(key)).toString();
    if (name.isEmpty())
        return CVxString();
    // Tested before joining, since the name comes from the file. A refused name costs the material
    // this one texture, not the whole material.
    if (!VxStaysInsidePackage(name)) {
        CVxMessageLogger().error("Texture %s leaves the folder %s", name.toUtf8().constData(), folder.toUtf8().constData());
        return CVxString();
    }
    // Folder "a/b" and name "skin.png" give "a/b/skin.png".
    return folder + CVxLatin1String("/") + name;
}

bool VxReadMaterial(const CVxJsonObject& element, const CVxString& folder, SVxCustomAvatarMaterial* material)
{
    // Reset comes before the checks, so a material object used again carries nothing over, even
    // when the element is refused, and keys absent below keep their defaults, such as shininess
    // 20.
    material->reset();
    const CVxJsonValue index = element.value(CVxLatin1String("index"));
    if (element.isEmpty() || index.isUndefined())
        return false;
    material->index = index.toInt(0);
    material->name = element.value(CVxLatin1String("name")).toString();
    material->diffuseTexture = VxMaterialTexture(element, "diffuseTexture", folder);
    material->reflectionTexture = VxMaterialTexture(element, "reflectionTexture", folder);
    material->normalTexture = VxMaterialTexture(element, "normalTexture", folder);
    material->specularTexture = VxMaterialTexture(element, "specularTexture", folder);
    materialColor(element, "diffuseColor", material->diffuseColor);
    materialColor(element, "specularColor", material->specularColor);
    materialColor(element, "ambientColor", material->ambientColor);
    materialColor(element, "emissiveColor", material->emissiveColor);
    materialNumber(element, "shininess", &material->shininess);
    materialNumber(element, "reflectivity", &material->reflectivity);
    materialNumber(element, "opacity", &material->opacity);
    return true;
}
