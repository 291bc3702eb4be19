/*
 * Reads a JSON array of materials when the object is made and keeps them by material index,
 * passing the file's own folder along for their textures.
 */
#include "CVxMaterialInfoFile.h"

#include "CVxFileInfo.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "VxMaterialFileReading_p.h"

CVxMaterialInfoFile::CVxMaterialInfoFile(const CVxString& path)
    : m_path(path), m_folder(CVxFileInfo(path).path())
{
    load(path);
}

void CVxMaterialInfoFile::load(const CVxString& path)
{
    CVxJsonArray elements;
    // A file that cannot be read leaves the map as it was.
    if (!VxReadMaterialArray(path, "Failed to open material info file ", "Material info file: ", &elements))
        return;
    for (int i = 0; i < elements.size(); ++i) {
        const CVxJsonObject element = elements.at(i).toObject();
        SVxMaterialInfo material;
        // An unreadable element is skipped alone; the ones after it still count.
        if (!VxReadMaterial(element, m_folder, &material))
            continue;
        material.mouthClosedDiffuseTexture = VxMaterialTexture(element, "mouthClosedDiffuseTexture", m_folder);
        m_materials.emplace(material.index, material);
    }
}
