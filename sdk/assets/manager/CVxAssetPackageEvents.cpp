#include "CVxAssetPackageEvents_p.h"

CVxExtractAssetPackageEvent::CVxExtractAssetPackageEvent(const CVxString& packageFilePath, const CVxUuid& uuid,
    int assetType, CVxWaitableEvent* waitable, SVxExtractionReply* reply)
    : CVxReplyEvent(VxExtractAssetPackageEventType, waitable)
    , packageFilePath(packageFilePath)
    , uuid(uuid)
    , assetType(assetType)
    , replySlot(reply)
{
}

CVxExtractAssetPackageCompletionEvent::CVxExtractAssetPackageCompletionEvent(
    const CVxString& packageFilePath, const CVxUuid& uuid, int assetType, const CVxString& folder, int code)
    : CVxEvent(VxExtractAssetPackageEventType)
    , packageFilePath(packageFilePath)
    , uuid(uuid)
    , assetType(assetType)
    , folder(folder)
    , code(code)
{
}
