#include "CVxAssetPackageManagerWorker_p.h"

#include "CVxAssetPackageEvents_p.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxPlatformEventHandler.h"
#include "VxAssetPackageResult.h"
#include "VxFileSystemCalls.h"
#include "VxPackageIds.h"
#include "VxPrivateFolder.h"

CVxAssetPackageManagerWorker::CVxAssetPackageManagerWorker(
    CVxPlatformEventHandler* manager, const CVxString& privateFolder, const CVxString& temporaryRoot)
    : m_manager(manager)
    , m_privateFolder(privateFolder)
    , m_extractor(temporaryRoot)
{
}

void CVxAssetPackageManagerWorker::customEvent(CVxEvent* event)
{
    if (event->type() == VxGenerateTemplatePackageEventType) {
        const auto* request = static_cast<const CVxGenerateTemplatePackageEvent*>(event);
        CVxString outputFilePath;
        const int result = VxPackTemplateFolder(request->job, outputFilePath);
        m_manager->postEvent(new CVxGenerateTemplatePackageCompletionEvent(request->packageId, outputFilePath, result));
        return;
    }
    if (event->type() != VxExtractAssetPackageEventType)
        return;
    auto* request = static_cast<CVxExtractAssetPackageEvent*>(event);
    CVxString folder;
    const int code = extract(*request, folder);
    if (request->replySlot) {
        request->replySlot->folder = folder;
        request->replySlot->code = code;
        request->reply();
        return;
    }
    m_manager->postEvent(new CVxExtractAssetPackageCompletionEvent(
        request->packageFilePath, request->uuid, request->assetType, folder, code, request->ownerTemplate));
}

int CVxAssetPackageManagerWorker::extract(const CVxExtractAssetPackageEvent& request, CVxString& folder) const
{
    // Other users may write to the temporary folder: work goes only below a folder that this user
    // alone owns, never below a name someone else could have made first.
    if (const int failure = VxPlatformEnsurePrivateFolder(m_privateFolder.toUtf8().constData())) {
        CVxMessageLogger().error() << "Failed to make private directory " << m_privateFolder << " due to "
                                   << VxPlatformErrorText(failure).c_str();
        return VxAssetPackageFileError;
    }
    const CVxString id = uuidToPackageId(request.uuid);
    CVxString zipPath;
    const int extracted = m_extractor.extractAssetPackage(id, request.assetType, request.packageFilePath, zipPath);
    if (extracted != VxAssetPackageOk)
        return extracted;
    const int unpacked = m_extractor.unpackAssetPackage(id, request.assetType, zipPath, folder);
    if (zipPath != request.packageFilePath)
        CVxFile::remove(zipPath);
    return unpacked;
}
