#pragma once

#include "CVxReplyEvent.h"
#include "CVxString.h"
#include "CVxUuid.h"
#include "VxPackTemplateFolder_p.h"

// The events between the asset package manager (GUI thread) and its worker. Each is used by one
// thread at a time, like every event.

enum EVxAssetPackageEventType { VxExtractAssetPackageEventType = 1000, VxGenerateTemplatePackageEventType = 1001 };

// Where the worker answers a synchronous installation: written before the reply is set, read by the
// waiting GUI thread only after its wait. A request that is never handled leaves code 14.
struct SVxExtractionReply {
    CVxString folder;
    int code = 14;
};

// To the worker: unpack one package container. With a reply the result goes into it and the
// sender, blocked on its waitable event, resumes; without, a completion is posted back.
class CVxExtractAssetPackageEvent : public CVxReplyEvent {
public:
    CVxExtractAssetPackageEvent(const CVxString& packageFilePath, const CVxUuid& uuid, int assetType,
        CVxWaitableEvent* waitable = nullptr, SVxExtractionReply* reply = nullptr,
        const CVxUuid& ownerTemplate = CVxUuid());

    const CVxString packageFilePath;
    const CVxUuid uuid;
    const int assetType;
    // The template whose inner asset this is; null for a package of its own.
    const CVxUuid ownerTemplate;
    // Owned by the waiting sender.
    SVxExtractionReply* const replySlot;
};

// To the manager: the result of an asynchronous extraction, with the unpacked folder on success.
class CVxExtractAssetPackageCompletionEvent : public CVxEvent {
public:
    CVxExtractAssetPackageCompletionEvent(const CVxString& packageFilePath, const CVxUuid& uuid, int assetType,
        const CVxString& folder, int code, const CVxUuid& ownerTemplate);

    const CVxString packageFilePath;
    const CVxUuid uuid;
    const int assetType;
    const CVxUuid ownerTemplate;
    const CVxString folder;
    const int code;
};

// To the worker: pack a template's work folder into a package container (VxPackTemplateFolder_p.h).
class CVxGenerateTemplatePackageEvent : public CVxEvent {
public:
    CVxGenerateTemplatePackageEvent(const CVxUuid& packageId, const SVxTemplatePackingJob& job);

    const CVxUuid packageId;
    const SVxTemplatePackingJob job;
};

// To the manager: the package file written, or the one that was asked for, and 0 or -1.
class CVxGenerateTemplatePackageCompletionEvent : public CVxEvent {
public:
    CVxGenerateTemplatePackageCompletionEvent(const CVxUuid& packageId, const CVxString& outputFilePath, int result);

    const CVxUuid packageId;
    const CVxString outputFilePath;
    const int result;
};
