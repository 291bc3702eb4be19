#pragma once

#include "CVxAssetPackageExtractor.h"
#include "CVxObject.h"

class CVxExtractAssetPackageEvent;
class CVxPlatformEventHandler;

// The asset package manager's worker: reads containers and unpacks them below the per-user
// temporary folder, and packs template work folders into containers, one request at a time in
// posting order; it answers through the request's reply or a completion posted to the manager.
//
// Threads: lives on the "Asset Package Worker" thread, which the manager starts and ends; only
// that thread touches it. The manager outlives it.
class CVxAssetPackageManagerWorker : public CVxObject {
public:
    // privateFolder is the user's own folder that holds temporaryRoot; it is made and checked
    // before each extraction.
    CVxAssetPackageManagerWorker(
        CVxPlatformEventHandler* manager, const CVxString& privateFolder, const CVxString& temporaryRoot);

protected:
    void customEvent(CVxEvent* event) override;

private:
    // The unpacked folder and the result code of one request.
    int extract(const CVxExtractAssetPackageEvent& request, CVxString& folder) const;

    CVxPlatformEventHandler* const m_manager;
    const CVxString m_privateFolder;
    const CVxAssetPackageExtractor m_extractor;
};
