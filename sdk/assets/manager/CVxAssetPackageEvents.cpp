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
