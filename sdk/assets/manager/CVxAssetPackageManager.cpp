/*
 * Installs and uninstalls asset packages, with the extraction done on a worker thread that is
 * started on first need. A request files the package as installing and posts an extraction event;
 * the answer comes through a reply the caller waits for, or as a completion event in handleEvent.
 * Both ways meet in finishExtraction, which loads the package from the temporary folder, moves it
 * to its final place and marks it ready. A failure on the way takes the package out again, so its
 * pointer must not be used afterwards.
 */
#include "CVxAssetPackageManager.h"

#include "CVxAssetPackageEvents_p.h"
#include "CVxAssetPackageExtractor.h"
#include "CVxAssetPackageManagerWorker_p.h"
#include "CVxDir.h"
#include "CVxFileInfo.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "CVxWaitableEvent.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxCreateAssetPackage_p.h"
#include "VxMakePath.h"
#include "VxMoveFolder_p.h"
#include "VxPackageIds.h"
#include "VxPrivateFolder.h"
#include "VxStandardWritableLocation.h"

namespace {

constexpr int kApplicationDataLocation = 4;
constexpr int kTemporaryLocation = 1;

// The user id keeps the folders of two users of one temporary location apart: id 1000 gives a name
// ending in "-1000".
CVxString privateTemporaryFolder()
{
    return VxStandardWritableLocation(kTemporaryLocation) + CVxLatin1String("/.zelvansdk-")
        + CVxString::number(VxPlatformEffectiveUserId());
}

bool isAssetType(int assetType)
{
    return assetType >= 0 && assetType <= VxAssetTypeLast;
}

} // namespace

// The temporary root is built from m_privateTemporaryFolder, which must therefore be declared
// before it: members are initialised in order of declaration.
CVxAssetPackageManager::CVxAssetPackageManager()
    : m_installRoot(VxStandardWritableLocation(kApplicationDataLocation) + CVxLatin1String("/.zelvansdk/assetpackage"))
    , m_privateTemporaryFolder(privateTemporaryFolder())
    , m_temporaryRoot(m_privateTemporaryFolder + CVxLatin1String("/tmpassetpackage"))
    , m_templateWorkRoot(VxStandardWritableLocation(kApplicationDataLocation) + CVxLatin1String("/.zelvansdk/templatework"))
{
}

CVxAssetPackageManager::~CVxAssetPackageManager()
{
    stopDelivery();
    if (!m_worker)
        return;
    // The worker goes as its thread ends; requests still queued are dropped, and their replies set.
    m_worker->deleteLater();
    m_workerThread->quit();
    // The wait has no limit, because the worker was given a pointer to this manager and the thread
    // object must not be destroyed while it runs.
    m_workerThread->wait(CVxThread::WaitForever);
}

bool CVxAssetPackageManager::ensureWorker()
{
    if (m_worker)
        return true;
    m_workerThread = std::make_unique<CVxThread>();
    // The system shows the first 15 bytes of the name ("Asset Package W"); the object keeps it whole.
    m_workerThread->setObjectName(CVxString("Asset Package Worker"));
    m_worker = new CVxAssetPackageManagerWorker(this, m_privateTemporaryFolder, m_temporaryRoot);
    // Moved before the first event is posted, so that its events are handled on the worker thread.
    m_worker->moveToThread(m_workerThread.get());
    m_workerThread->start(CVxThread::InheritPriority);
    return true;
}

int CVxAssetPackageManager::installAssetPackage(
    const CVxString& packageFilePath, int assetType, bool synchronous, CVxString* outPackageId)
{
    return requestInstallation(packageFilePath, assetType, synchronous, outPackageId, CVxUuid());
}

int CVxAssetPackageManager::requestInstallation(const CVxString& packageFilePath, int assetType, bool synchronous,
    CVxString* outPackageId, const CVxUuid& ownerTemplate)
{
    if (outPackageId)
        outPackageId->clear();
    if (!isAssetType(assetType)) {
        CVxMessageLogger().error("assetType is out of range");
        return VxAssetPackageWrongType;
    }
    const CVxString id = getPackageIdFromFilePath(packageFilePath);
    if (id.isEmpty())
        return VxAssetPackageNoId;
    // Set before the remaining checks, so the caller learns the id even when the package is
    // already installed or busy.
    if (outPackageId)
        *outPackageId = id;
    const CVxUuid uuid(id);
    int error = VxAssetPackageOk;
    if (CVxAssetPackage* known = GetAssetPackageByUuid(uuid, assetType, &error))
        return known->status() == CVxAssetPackage::StatusInstalling ? VxAssetPackageBusy
                                                                    : VxAssetPackageAlreadyInstalled;
    // The id belongs to a package of another type, which must stay as it is.
    if (error == VxAssetPackageWrongType)
        return VxAssetPackageWrongType;
    if (!ensureWorker())
        return VxAssetPackageNoResources;
    // The status is installing from the start, which is what a second request for this id and
    // handleEvent go by.
    std::unique_ptr<CVxAssetPackage> created
        = createAssetPackage(assetType, CVxAssetPackage::StatusInstalling, uuid, id);
    if (!created) {
        CVxMessageLogger().error("Failed to Create AssetPackage By Type");
        return VxAssetPackageWrongType;
    }
    // Filed at once, so that a second request sees the installation; the UUID is free (error 4).
    CVxAssetPackage* package = addAssetPackage(std::move(created));
    if (synchronous)
        return installSynchronously(package, packageFilePath, assetType);
    CVxObject::postEvent(
        m_worker, new CVxExtractAssetPackageEvent(packageFilePath, uuid, assetType, nullptr, nullptr, ownerTemplate));
    return VxAssetPackageStarted;
}

int CVxAssetPackageManager::installSynchronously(
    CVxAssetPackage* package, const CVxString& packageFilePath, int assetType)
{
    // The reply and the event live on this stack while the worker writes to them, so the wait must
    // not end before the answer is there.
    SVxExtractionReply reply;
    CVxWaitableEvent answered(false, false);
    CVxObject::postEvent(m_worker,
        new CVxExtractAssetPackageEvent(packageFilePath, package->uuid(), assetType, &answered, &reply));
    answered.wait(CVxWaitableEvent::WaitForever);
    if (reply.code != VxAssetPackageOk) {
        // Frees the id, so that the same package can be installed again.
        removeAssetPackage(package);
        return reply.code;
    }
    if (package->type() == VxAssetTypeTemplate) {
        // A template's inner assets come first; if one fails, the template is dropped together
        // with its extracted folder and never becomes ready.
        if (const int inner = installInnerAssetsSynchronously(reply.folder)) {
            dropExtraction(package, reply.folder);
            return inner;
        }
    }
    return finishExtraction(package, reply.folder);
}

void CVxAssetPackageManager::handleEvent(CVxEvent* event)
{
    if (event->type() == VxGenerateTemplatePackageEventType) {
        onPackageGenerated(*static_cast<const CVxGenerateTemplatePackageCompletionEvent*>(event));
        return;
    }
    if (event->type() != VxExtractAssetPackageEventType)
        return;
    const auto* completion = static_cast<const CVxExtractAssetPackageCompletionEvent*>(event);
    // Checked before the lookup, because the UUID then names the inner asset, which is handled
    // with its template.
    if (!completion->ownerTemplate.isNull()) {
        onInnerAssetExtracted(*completion);
        return;
    }
    CVxAssetPackage* package = findAssetPackage(completion->uuid);
    // Uninstalled or replaced meanwhile.
    if (!package)
        return;
    if (package->status() != CVxAssetPackage::StatusInstalling) {
        CVxMessageLogger().error("Asset package was in a wrong status!");
        return;
    }
    // Keeps what the end of the installation needs, as a template finishes only after its inner
    // assets.
    const SVxPendingInstallation installation
        = { completion->packageFilePath, completion->assetType, completion->folder };
    if (completion->code == VxAssetPackageOk && package->type() == VxAssetTypeTemplate)
        installInnerAssetsAsynchronously(package, installation);
    else
        completeInstallation(package, installation, completion->code);
}

void CVxAssetPackageManager::completeInstallation(
    CVxAssetPackage* package, const SVxPendingInstallation& installation, int code)
{
    // Copied first: both branches can remove the package, and the callback still needs its id.
    const CVxString id = package->id();
    if (code == VxAssetPackageOk)
        code = finishExtraction(package, installation.folder);
    else
        dropExtraction(package, installation.folder);
    // Called last, when the package is either ready or gone, so the callback sees the final state.
    if (m_callback)
        m_callback->onAssetPackageInstallationFinished(
            id, installation.packageFilePath, installation.assetType, code);
}

void CVxAssetPackageManager::dropExtraction(CVxAssetPackage* package, const CVxString& folder)
{
    removeAssetPackage(package);
    // The folder may be empty when the extraction itself failed; then there is nothing to delete.
    if (!folder.isEmpty() && CVxFileInfo::exists(folder))
        CVxDir::removeRecursively(folder);
}

int CVxAssetPackageManager::finishExtraction(CVxAssetPackage* package, const CVxString& folder)
{
    // On failure the package has already been removed, so it is touched again only when the code
    // is 0.
    const int code = installExtractedPackage(package, folder);
    if (code == VxAssetPackageOk)
        registerAspectRatioFiles(*package);
    // After a failed load the extracted folder is still in the temporary root and is removed here.
    if (CVxFileInfo::exists(folder))
        CVxDir::removeRecursively(folder);
    return code;
}

int CVxAssetPackageManager::installExtractedPackage(CVxAssetPackage* package, const CVxString& folder)
{
    // Loaded from the temporary folder before the destination is touched, so a package that does
    // not load leaves an older folder there as it was.
    if (const int loaded = package->load(folder)) {
        removeAssetPackage(package);
        return loaded;
    }
    const CVxString dir = assetPackageDir(package->type());
    if (!VxMakeDir(dir)) {
        removeAssetPackage(package);
        return VxAssetPackageFileError;
    }
    const CVxString destination = dir + CVxChar('/') + package->id();
    // A failed removal is only logged; the move below decides whether the installation fails.
    if (CVxFileInfo::exists(destination) && !CVxDir::removeRecursively(destination))
        CVxMessageLogger().error() << "Failed to remove old asset package directory " << destination;
    if (!VxMoveFolder(folder, destination)) {
        CVxMessageLogger().error() << "Failed to rename extracted asset package directory " << folder << " to "
                                   << destination;
        removeAssetPackage(package);
        return VxAssetPackageFileError;
    }
    package->setFolder(destination);
    package->setStatus(CVxAssetPackage::StatusReady);
    return VxAssetPackageOk;
}

int CVxAssetPackageManager::uninstallAssetPackage(const CVxString& packageId, int assetType)
{
    int error = VxAssetPackageOk;
    CVxAssetPackage* package = GetAssetPackageByUuid(CVxUuid(packageId), assetType, &error);
    if (!package)
        return error;
    if (package->status() != CVxAssetPackage::StatusReady)
        return VxAssetPackageBusy;
    // Taken as a copy, since the package is removed further down.
    const CVxString folder = package->folder();
    // Done while the template is still filed and its folder still exists.
    if (package->type() == VxAssetTypeTemplate)
        uninstallTemplateInnerAssets(*package);
    // A folder that cannot be deleted is logged, but the package is taken out all the same and the
    // result is 0.
    if (CVxDir::exists(folder) && !CVxDir::removeRecursively(folder))
        CVxMessageLogger().error() << "Failed to remove asset package directory " << folder;
    removeAssetPackage(package);
    return VxAssetPackageOk;
}

CVxString CVxAssetPackageManager::assetPackageDir(int assetType) const
{
    return m_installRoot + CVxChar('/') + assetTypeName(assetType);
}

// Asks a short-lived extractor on the same root, so that manager and extraction agree on the
// folder.
CVxString CVxAssetPackageManager::tempAssetPackageDir(int assetType) const
{
    return CVxAssetPackageExtractor(m_temporaryRoot).tempAssetPackageDir(assetType);
}
