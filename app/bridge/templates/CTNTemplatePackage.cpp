// The SDK's template and project operations: descriptions, ratio switches and packing.
#include "CTNTemplatePackage.h"

#include "CTNTemplateCaption.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplateCompoundCaption.h"
#include "CTNTemplateFootage.h"
#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "TNTimelineAccess_p.h"

#include <QDir>

// Without a context the manager stays null, and the operations here then refuse after an error
// record. The order of the colours matters: getTemplateFootages hands them out from the first on
// and starts over after the thirteenth. The list must not be empty, since its size is the divisor
// there.
CTNTemplatePackage::CTNTemplatePackage(CVxStreamingContext* context)
    : m_packageManager(context ? context->getAssetPackageManager() : nullptr)
    , m_colors({ QStringLiteral("#B42BFC"), QStringLiteral("#532BFC"), QStringLiteral("#2B7BFC"),
          QStringLiteral("#2BFCE4"), QStringLiteral("#2BC4FC"), QStringLiteral("#2BFC83"), QStringLiteral("#0C811E"),
          QStringLiteral("#ECFC2B"), QStringLiteral("#FCA42B"), QStringLiteral("#FC632B"), QStringLiteral("#FC2BCC"),
          QStringLiteral("#FC2B55"), QStringLiteral("#FF0000") })
{
}

// The caches release their items here through the deleter makeItem gave them, which leaves the
// deletion to the event loop.
CTNTemplatePackage::~CTNTemplatePackage() = default;

// Goes straight to the SDK and leaves the cached items and the current template id as they are.
bool CTNTemplatePackage::changeTemplateAspectRatio(const QString& templateId, int aspectRatio)
{
    if (!m_packageManager) {
        CVxMessageLogger().error("CTNTemplatePackage not hasOk!");
        return false;
    }
    if (templateId.isEmpty()) {
        CVxMessageLogger().error("changeTemplateAspectRatio::templateId is empty!");
        return false;
    }
    return m_packageManager->changeTemplateAspectRatio(CVxString::fromQString(templateId), aspectRatio);
}

namespace {

// The checks of a description's export, in their order; false after the error record.
bool checkExport(const CVxAssetPackageManager* manager, const char* operation, const char* idName, const QString& id,
    const CTNTimeline* timeline)
{
    // operation and idName only fill in the error text, as in "exportTemplateInfo::templateId is
    // empty!". The first check that fails ends the run, so a refused call leaves one record.
    if (!manager) {
        CVxMessageLogger().error("package manager obj is not hasOk!");
        return false;
    }
    if (id.isEmpty()) {
        CVxMessageLogger().error("%s::%s is empty!", operation, idName);
        return false;
    }
    if (!timeline) {
        CVxMessageLogger().error("%s::timeline is null!", operation);
        return false;
    }
    return true;
}

} // namespace

bool CTNTemplatePackage::exportTemplateInfo(const QString& templateId, CTNTimeline* timeline, int aspectRatio)
{
    if (!checkExport(m_packageManager, "exportTemplateInfo", "templateId", templateId, timeline))
        return false;
    // The local pointer holds the SDK timeline until the export call has returned.
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    return m_packageManager->exportTemplateInfo(sdkTimeline.get(), aspectRatio, CVxString::fromQString(templateId));
}

// Takes the same checks and steps as exportTemplateInfo, with the project's id in place of the
// template's.
bool CTNTemplatePackage::exportProjectInfo(const QString& projectUuid, CTNTimeline* timeline, int aspectRatio)
{
    if (!checkExport(m_packageManager, "exportProjectInfo", "projectUuid", projectUuid, timeline))
        return false;
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    return m_packageManager->exportProjectInfo(sdkTimeline.get(), aspectRatio, CVxString::fromQString(projectUuid));
}

namespace {

// The checks of a package generation, in their order; false after the error record. operation
// names the generation in the records, idName its id.
bool checkGeneration(const CVxAssetPackageManager* manager, const char* operation, const char* idName,
    const QString& innerAssetDir, const QString& id, const QString& outputPath)
{
    if (!manager) {
        CVxMessageLogger().error("package manager obj is not hasOk!");
        return false;
    }
    // The working folder stands in for an empty name in this check alone; the generate calls pass
    // innerAssetDir on as it came.
    const QString innerFolder = innerAssetDir.isEmpty() ? QStringLiteral(".") : innerAssetDir;
    // mkpath makes missing parent folders as well. A refusal further down leaves the new folder in
    // place.
    if (!QDir(innerFolder).exists() && !QDir().mkpath(innerFolder)) {
        CVxMessageLogger().error("%s::mkpath failed!", operation);
        return false;
    }
    if (id.isEmpty()) {
        CVxMessageLogger().error("%s::%s is empty!", operation, idName);
        return false;
    }
    // Unlike the inner folder, the output has no default: an empty path is refused before mkpath
    // sees it.
    if (outputPath.isEmpty()) {
        CVxMessageLogger().error("%s::outputPath is empty!", operation);
        return false;
    }
    if (!QDir(outputPath).exists() && !QDir().mkpath(outputPath)) {
        CVxMessageLogger().error("%s::mkpath failed!", operation);
        return false;
    }
    return true;
}

} // namespace

// Both folders exist by the time the SDK is asked, since checkGeneration makes them.
bool CTNTemplatePackage::generateTemplatePackage(
    const QString& innerAssetDir, const QString& templateId, const QString& outputPath)
{
    if (!checkGeneration(
            m_packageManager, "generateTemplatePackage", "templateId", innerAssetDir, templateId, outputPath))
        return false;
    // Named by its id, so that the export finds the package it asked for.
    return m_packageManager->generateTemplatePackage(CVxString::fromQString(innerAssetDir),
        CVxString::fromQString(templateId), CVxString::fromQString(outputPath), true);
}

bool CTNTemplatePackage::generateProjectPackage(
    const QString& innerAssetDir, const QString& projectUuid, const QString& outputPath)
{
    if (!checkGeneration(
            m_packageManager, "generateProjectPackage", "projectUuid", innerAssetDir, projectUuid, outputPath))
        return false;
    // The project call takes no counterpart to the last argument of generateTemplatePackage, which
    // names the package by its id.
    return m_packageManager->generateProjectPackage(
        CVxString::fromQString(innerAssetDir), CVxString::fromQString(projectUuid), CVxString::fromQString(outputPath));
}
