// Small questions of the template, export and caption code: fixed template footages, the export
// folders and the font family of a file.
#include "CTNEngineManager.h"

#include "CTNSDKCommonInterface.h"
#include "CTNTemplateFootage.h"
#include "CTNTemplatePackage.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "CVxStreamingContextResources.h"
#include "ITNTimelineWrappers.h"
#include "TNAppSettings.h"

#include <QFileInfo>

// The list is emptied before any check, so a false return leaves it empty instead of holding the
// answer for an earlier template. True with an empty list means that the template has no fixed
// footage with a path.
bool CTNEngineManager::getAllCannotReplaceFootages(const QString& templateId, QList<STNFootageResInfo>& footages)
{
    footages.clear();
    CTNTemplatePackage* templates = templateId.isEmpty() ? nullptr : getTemplatePackage();
    if (!templates)
        return false;
    std::vector<CTNTemplateFootage*> all;
    if (!templates->getTemplateFootages(templateId, all)) {
        CVxMessageLogger().error("getAllCannotReplaceFootages::getTemplateFootages(%s) failed!",
            templateId.toUtf8().constData());
        return false;
    }
    for (const CTNTemplateFootage* footage : all) {
        // A fixed footage without a path has no file to show, so it is left out like the
        // replaceable ones.
        if (!footage || footage->desc().canReplace || footage->desc().path.isEmpty())
            continue;
        STNFootageResInfo info;
        info.path = footage->desc().path.toQString();
        // Only the last part of the path is shown: "/res/a/clip.mp4" becomes "clip.mp4".
        info.displayName = QFileInfo(info.path).fileName();
        footages.append(info);
    }
    return true;
}

// The output is written only on success; after a false return the caller's settings are what they
// were before.
bool CTNEngineManager::getMainTimelineVideoResolution(SVxProjVideoSettings& video) const
{
    if (!m_mainTimeline || !timelineWrappers())
        return false;
    video = timelineWrappers()->videoResolution(*m_mainTimeline);
    return true;
}

QString CTNEngineManager::getProjectsDir()
{
    return CTNSDKCommonInterface::getProjectsDir();
}

QString CTNEngineManager::getInterflowDir()
{
    return getProjectsDir() + QStringLiteral("/interflow");
}

// The setting is outside input: only an existing absolute folder is taken.
QString CTNEngineManager::getTemplateExportDir()
{
    const QString chosen = getTemplateExportPath();
    const QFileInfo folder(chosen);
    if (!chosen.isEmpty() && folder.isAbsolute() && folder.isDir())
        return chosen;
    // The fallback folder is neither created nor checked here, so a caller that writes to it must
    // be ready for it not to exist.
    return getProjectsDir() + QStringLiteral("/templates");
}

// An empty string stands for an empty path, a missing streaming context or missing resources, so
// callers cannot tell these cases apart by the result.
QString CTNEngineManager::getFontFamilyFromFile(const QString& fontFile)
{
    if (fontFile.isEmpty() || !m_streamingContext)
        return QString();
    CVxStreamingContextResources* resources = m_streamingContext->ensureResources();
    return resources ? resources->getFontFamily(CVxString::fromQString(fontFile)).toQString() : QString();
}
