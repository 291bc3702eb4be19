/*
 * Builds the requests to the worker and the completions that come back, copying the arguments into
 * constant members so that an event stands on its own once posted. A request and its completion
 * carry the same type number; the receiver's side tells them apart.
 */
#include "CVxAssetPackageEvents_p.h"

CVxExtractAssetPackageEvent::CVxExtractAssetPackageEvent(const CVxString& packageFilePath, const CVxUuid& uuid,
    int assetType, CVxWaitableEvent* waitable, SVxExtractionReply* reply, const CVxUuid& ownerTemplate)
    : CVxReplyEvent(VxExtractAssetPackageEventType, waitable)
    , packageFilePath(packageFilePath)
    , uuid(uuid)
    , assetType(assetType)
    , ownerTemplate(ownerTemplate)
    , replySlot(reply)
{
}

// Shares its type number with the request, so the manager's handler may cast to this class only
// because requests go to the worker.
CVxExtractAssetPackageCompletionEvent::CVxExtractAssetPackageCompletionEvent(const CVxString& packageFilePath,
    const CVxUuid& uuid, int assetType, const CVxString& folder, int code, const CVxUuid& ownerTemplate)
    : CVxEvent(VxExtractAssetPackageEventType)
    , packageFilePath(packageFilePath)
    , uuid(uuid)
    , assetType(assetType)
    , ownerTemplate(ownerTemplate)
    , folder(folder)
    , code(code)
{
}

CVxGenerateTemplatePackageEvent::CVxGenerateTemplatePackageEvent(
    const CVxUuid& packageId, const SVxTemplatePackingJob& job)
    : CVxEvent(VxGenerateTemplatePackageEventType)
    , packageId(packageId)
    , job(job)
{
}

CVxGenerateTemplatePackageCompletionEvent::CVxGenerateTemplatePackageCompletionEvent(
    const CVxUuid& packageId, const CVxString& outputFilePath, int result)
    : CVxEvent(VxGenerateTemplatePackageEventType)
    , packageId(packageId)
    , outputFilePath(outputFilePath)
    , result(result)
{
}
