/*
 * Builds project timelines from installed template packages. The two public entries differ in
 * their options: one maps footage ids to replacement files and expects a normal template, the
 * other expects a project template and may set its resource directory. Both end in
 * doCreateTimelineFromTemplate, which finds the package and its description and builds from a
 * copy. A failure is logged and returns false with the output untouched.
 */
#include "CVxStreamingContext.h"

#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxTemplateAssetPackage.h"
#include "CVxTemplateTimelineBuilder.h"
#include "SVxTemplateDesc.h"

bool CVxStreamingContext::createTimelineFromTemplate(const CVxString& templateId,
    const std::map<CVxString, CVxString>& replacements, CVxRefPtr<CVxProjTimeline>* out, std::int32_t flags)
{
    SVxTemplateBuildOptions options;
    // The same replacement path fills both file slots of the footage, whose id is also its key.
    for (const auto& [id, path] : replacements)
        options.footages.emplace(id, SVxTemplateFootageFiles { id, path, path });
    options.flags = flags;
    options.expectedKind = SVxTemplateDesc::TypeNormal;
    return doCreateTimelineFromTemplate(templateId, options, CVxString(), out);
}

bool CVxStreamingContext::createTimelineFromTemplatePath(const CVxString& templateId, const CVxString& resourceDir,
    CVxRefPtr<CVxProjTimeline>* out, std::int32_t flags, bool isWeb)
{
    // Only a web template may come without a directory; its description then keeps the one it was
    // installed with.
    if (resourceDir.isEmpty() && !isWeb) {
        CVxMessageLogger().error("resource dir is empty!");
        return false;
    }
    SVxTemplateBuildOptions options;
    options.flags = flags;
    options.expectedKind = SVxTemplateDesc::TypeProject;
    options.allowWebFootage = isWeb;
    return doCreateTimelineFromTemplate(templateId, options, resourceDir, out);
}

bool CVxStreamingContext::doCreateTimelineFromTemplate(const CVxString& templateId,
    const SVxTemplateBuildOptions& options, const CVxString& resourceDir, CVxRefPtr<CVxProjTimeline>* out)
{
    CVxAssetPackageManager* manager = getAssetPackageManager();
    if (!manager) {
        CVxMessageLogger().error("assetPackageManager is null");
        return false;
    }
    CVxTemplateAssetPackage* package = manager->getTemplatePackage(templateId);
    if (!package) {
        CVxMessageLogger().error() << "Failed to get template: " << templateId;
        return false;
    }
    const SVxTemplateDesc* installed = package->getTemplateDesc();
    if (!installed) {
        CVxMessageLogger().error() << "Failed to get tempDesc: " << templateId;
        return false;
    }
    // The package's description stays as installed: the build fits its trims to the files.
    SVxTemplateDesc desc = *installed;
    // An empty directory means no change, which is how createTimelineFromTemplate leaves the
    // installed paths in place.
    if (!resourceDir.isEmpty())
        desc.setResourceDir(resourceDir);
    CVxRefPtr<CVxProjTimeline> timeline = CVxTemplateTimelineBuilder(*this, options).build(desc);
    if (!timeline) {
        CVxMessageLogger().error() << "Failed to create timeline from template: " << templateId;
        return false;
    }
    // The output is optional; a caller that passes null learns only whether the build succeeded.
    if (out)
        *out = timeline;
    return true;
}
