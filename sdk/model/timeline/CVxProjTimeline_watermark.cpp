/*
 * Builds the watermark as a storyboard effect and puts it in place of the current one. The new
 * effect is filled in completely before m_watermark changes, so a refused call keeps the old
 * watermark.
 */
#include "CVxProjTimeline.h"

#include "CVxMessageLogger.h"
#include "VxWatermarkDescription.h"

bool CVxProjTimeline::setWatermark(std::int32_t sceneWidth, std::int32_t sceneHeight, const CVxString& source,
    std::int32_t width, std::int32_t height, float transX, float transY, const CVxString& resourceFolder,
    float opacity)
{
    if (isDetached())
        return false;
    if (source.isEmpty()) {
        CVxMessageLogger().error("watermark desc string is empty");
        return false;
    }
    CVxRefPtr<CVxAppFxInstance> instance = createVideoFxInstance("Storyboard");
    if (!instance) {
        CVxMessageLogger().error("Failed to create watermark fx");
        return false;
    }
    // Opacity and resource folder are parameters of the effect; the description text carries just
    // the geometry and the picture's name.
    instance->setFloatParam("Track Opacity", double(opacity));
    instance->setStringParam("Resource Dir", resourceFolder);
    instance->setStringParam("Description String",
        VxWatermarkDescription(sceneWidth, sceneHeight, source, width, height, transX, transY));
    // Each watermark gets a fresh item id, so a replacement never shares the id of the one it
    // replaces.
    instance->setItemId(takeItemId());
    // The engine may still draw the old one: its copy holds its own reference until the next copy.
    m_watermark = instance;
    return true;
}
