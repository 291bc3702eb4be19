#include "CVxTemplateAssetPackage.h"

#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxPackageRatioClasses.h"

CVxTemplateAssetPackage::CVxTemplateAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeTemplate, status, uuid, id)
{
}

CVxTemplateAssetPackage::~CVxTemplateAssetPackage() = default;

int CVxTemplateAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open meta file ", [this](const CVxJsonObject& meta, const CVxString&) {
        m_currentAspectRatio
            = parseSupportedAspectRatios(meta.value(CVxLatin1String("defaultAspectRatio")).toString());
        return int(VxAssetPackageOk);
    });
}

SVxTemplateDesc* CVxTemplateAssetPackage::getTemplateDesc()
{
    if (m_description)
        return m_description.get();
    if (m_resourceFolder.isEmpty())
        m_resourceFolder = folder() + CVxChar('/');
    auto description = std::make_unique<SVxTemplateDesc>();
    description->setResourceDir(m_resourceFolder);
    if (!description->loadTemplateForAspectRatio(folder(), m_currentAspectRatio)) {
        CVxMessageLogger().error() << "Failed to load template from " << folder();
        return nullptr;
    }
    m_description = std::move(description);
    return m_description.get();
}
