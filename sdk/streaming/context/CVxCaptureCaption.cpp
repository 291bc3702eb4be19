/*
 * Lays a caption out on the capture's canvas and answers the caption base's requests for styles,
 * packages and fonts from the context's resources. Style and package lookups take their aspect
 * ratio from the stored resolution, so they follow the shape that updateForResolution last
 * accepted.
 */
#include "CVxCaptureCaption.h"

#include "CVxStreamingContextResources.h"
#include "VxCaptureCanvas.h"
#include "VxResolveCaptionStyle.h"

CVxCaptureCaption::CVxCaptureCaption(CVxRefPtr<CVxAppFxInstance> instance, const CVxString& text, bool isModular,
    CVxStreamingContextResources* resources)
    : CVxCaptureItem(instance)
    , CVxProjCaption(instance.get(), text, isModular, false)
    , m_resources(resources)
{
    if (instance)
        instance->setBoolParam("Is Caption", true);
}

void CVxCaptureCaption::updateForResolution(const SVxVideoResolution& resolution)
{
    if (!VxCaptureShapeChanged(resolution, m_resolution))
        return;
    // The new resolution has to be stored before the style is applied again, because
    // resolveCaptionStyle and resolveCaptionPackage read the aspect ratio from it.
    m_resolution = resolution;
    setVideoResolution(VxCaptureCanvas(resolution));
    reapplyCaptionStyle();
}

CVxString CVxCaptureCaption::getFontFamilyOfFile(const CVxString& path)
{
    // Without resources the family name is empty.
    return m_resources ? m_resources->getFontFamily(path) : CVxString();
}

bool CVxCaptureCaption::resolveCaptionStyle(
    const CVxString& packageId, CVxString* description, CVxString* resourceFolder, std::int32_t* styleKind)
{
    return VxResolveCaptionStyleForRatio(m_resources, VxCaptureAspectRatioCode(m_resolution), captionEffect().get(),
        packageId, description, resourceFolder, styleKind);
}

CVxString CVxCaptureCaption::getAssetPackageRootPath() const
{
    return VxAssetPackageRootPath(m_resources);
}

CVxString CVxCaptureCaption::getDefaultDescription()
{
    return VxDefaultCaptionDescription(m_resources, isModular());
}

bool CVxCaptureCaption::resolveCaptionPackage(const CVxString& packageId, int assetType, SVxCaptionPackage& out)
{
    return VxResolveCaptionPackageForRatio(
        m_resources, VxCaptureAspectRatioCode(m_resolution), captionEffect().get(), packageId, assetType, out);
}
