/*
 * Reads the name of the one material file from the meta data, refuses the package if that name
 * leads outside its folder, and joins folder and name into a path on request.
 */
#include "CVxAvatarMaterialAssetPackage.h"

#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

CVxAvatarMaterialAssetPackage::CVxAvatarMaterialAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeAvatarMaterial, status, uuid, id)
{
}

int CVxAvatarMaterialAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(
        folder, "Failed to open avatar meta file ", [this](const CVxJsonObject& meta, const CVxString& metaPath) {
            readTranslations(meta);
            m_materialInfo = meta.value(CVxLatin1String("materialInfo")).toString();
            // The member is already set when the name is checked, so after a refusal it still
            // holds the refused name.
            return namesFileInside(m_materialInfo, metaPath) ? VxAssetPackageOk : VxAssetPackageMetaRefused;
        });
}

CVxString CVxAvatarMaterialAssetPackage::materialFilePath(int) const
{
    return folder() + CVxChar('/') + m_materialInfo;
}
