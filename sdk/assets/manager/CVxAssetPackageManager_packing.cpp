// Templates and projects packed from their work folders on the worker.
#include "CVxAssetPackageManager.h"

#include "CVxAssetPackageEvents_p.h"
#include "CVxDir.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "VxAssetPackageType.h"
#include "VxPackageIds.h"

#include <cstdio>
#include <ctime>

namespace {

// yyyyMMddhhmmss of the local time now.
CVxString localTimeName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted before printing: a tm_mon of
    // 0 is written as 01. The zero padding keeps the fields at two digits, so names of later times
    // also sort later as text.
    std::snprintf(text, sizeof text, "%d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return CVxString(text);
}

} // namespace

// The id appears twice in the path, root/id/id. The outer folder also receives the zip, so the zip
// lies beside the content folder and not inside it. Text that is no UUID gives an empty string,
// which callers have to rule out first.
CVxString CVxAssetPackageManager::templateWorkFolder(const CVxString& packageId) const
{
    const CVxUuid uuid(packageId);
    if (uuid.isNull())
        return CVxString();
    const CVxString id = uuidToPackageId(uuid);
    return m_templateWorkRoot + CVxChar('/') + id + CVxChar('/') + id;
}

bool CVxAssetPackageManager::generateTemplatePackage(
    const CVxString& innerAssetFolder, const CVxString& templateId, const CVxString& outputFolder, bool nameById)
{
    return requestPackageGeneration(innerAssetFolder, templateId, outputFolder, false, nameById);
}

bool CVxAssetPackageManager::generateProjectPackage(
    const CVxString& innerAssetFolder, const CVxString& projectId, const CVxString& outputFolder)
{
    return requestPackageGeneration(innerAssetFolder, projectId, outputFolder, true, true);
}

// True means only that the job has been queued; the outcome arrives later through
// onPackageGenerated. A false return comes with a logged error and no callback, because nothing
// has been posted.
bool CVxAssetPackageManager::requestPackageGeneration(const CVxString& innerAssetFolder,
    const CVxString& packageId, const CVxString& outputFolder, bool isProject, bool nameById)
{
    const char* idName = isProject ? "projectUuid" : "templateUuid";
    if (outputFolder.isEmpty()) {
        CVxMessageLogger().error("output path is empty");
        return false;
    }
    if (packageId.isEmpty()) {
        CVxMessageLogger().error("%s is empty", idName);
        return false;
    }
    // The id names folders that are removed afterwards: only a UUID, never a path.
    const CVxUuid uuid(packageId);
    if (uuid.isNull()) {
        CVxMessageLogger().error() << idName << " is no UUID: " << packageId;
        return false;
    }
    // Templates and projects share this set, since their work folder and zip path depend on the
    // UUID alone. Two jobs for one UUID would work on the same files.
    if (m_packingIds.count(uuid)) {
        CVxMessageLogger().error() << "template package is being generated: " << packageId;
        return false;
    }
    SVxTemplatePackingJob job;
    // Built from the parsed UUID, not from the caller's text, so that different spellings of one
    // UUID lead to the same folder.
    job.topFolder = uuidToPackageId(uuid);
    job.workFolder = templateWorkFolder(packageId);
    job.idFolder = m_templateWorkRoot + CVxChar('/') + job.topFolder;
    job.zipPath = job.idFolder + CVxChar('/') + job.topFolder + CVxLatin1String(".zip");
    if (!CVxDir::mkpath(job.workFolder)) {
        CVxMessageLogger().error("assetPackageRootDirPath is not existed");
        return false;
    }
    if (!innerAssetFolder.isEmpty() && !CVxDir::exists(innerAssetFolder)) {
        CVxMessageLogger().error("innerAssetDir is invalid");
        return false;
    }
    if (!ensureWorker()) {
        CVxMessageLogger().error("Failed to EnsureWorker");
        return false;
    }
    job.innerAssetFolder = innerAssetFolder;
    job.outputFolder = outputFolder;
    job.nameIsUnique = nameById;
    // A time name has a resolution of one second: two requests within the same second get the same
    // text, and nameIsUnique is false for them.
    job.outputName = nameById ? job.topFolder : localTimeName();
    job.outputSuffix = CVxLatin1String(isProject ? ".project" : ".template");
    job.packageType = isProject ? VxAssetTypeProject : VxAssetTypeTemplate;
    // Inserted after the last check that can fail, since only a completion erases the id and a
    // refused request gets none. It also comes before the post, so that a completion cannot find
    // the id not yet entered.
    m_packingIds.insert(uuid);
    CVxObject::postEvent(m_worker, new CVxGenerateTemplatePackageEvent(uuid, job));
    return true;
}

void CVxAssetPackageManager::onPackageGenerated(const CVxGenerateTemplatePackageCompletionEvent& completion)
{
    // Erased whatever the result, and before the callback runs, so that the callback can already
    // request the same id again.
    m_packingIds.erase(completion.packageId);
    if (m_templatePackageCallback)
        m_templatePackageCallback->onTemplatePackageGenerated(completion.outputFilePath, completion.result);
}
