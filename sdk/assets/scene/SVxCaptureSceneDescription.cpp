#include "SVxCaptureSceneDescription.h"

#include "CVxFile.h"
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "VxPackageNames.h"
#include "VxPackageRatioClasses.h"

namespace {

CVxString stringOf(const CVxJsonObject& object, const char* key)
{
    return object.value(CVxLatin1String(key)).toString();
}

bool boolOf(const CVxJsonObject& object, const char* key)
{
    return object.value(CVxLatin1String(key)).toBool();
}

// The scene's files are joined to its folder; a name that climbs out of it would reach any file.
bool staysInside(const CVxString& name, const CVxString& folder)
{
    if (VxStaysInsidePackage(name))
        return true;
    CVxMessageLogger().error() << "File name " << name << " leaves the capture scene folder " << folder;
    return false;
}

VxCaptureSceneFilters readCaptureSceneFilters(const CVxJsonArray& elements, const CVxString& folder)
{
    VxCaptureSceneFilters filters;
    for (int i = 0; i < elements.size(); ++i) {
        const CVxJsonObject element = elements.at(i).toObject();
        const CVxString descFile = stringOf(element, "descFile");
        if (descFile.isEmpty() || !staysInside(descFile, folder))
            continue;
        SVxCaptureSceneFilter filter;
        filter.descFile = folder + descFile;
        filter.is3D = boolOf(element, "is3D");
        filter.noBackground = !filter.is3D && boolOf(element, "noBackground");
        filter.isDynamic = boolOf(element, "isDynamic");
        filter.isRetriggerable = filter.isDynamic && boolOf(element, "isRetriggerable");
        filters.push_back(filter);
    }
    return filters;
}

VxCaptureSceneFilters filtersOf(const CVxJsonObject& object, const char* key, const CVxString& folder)
{
    return readCaptureSceneFilters(object.value(CVxLatin1String(key)).toArray(), folder);
}

std::vector<SVxCaptureSceneClip> readClips(const CVxJsonObject& track, bool withAlpha, const CVxString& folder)
{
    std::vector<SVxCaptureSceneClip> clips;
    const CVxJsonArray elements = track.value(CVxLatin1String("clips")).toArray();
    for (int i = 0; i < elements.size(); ++i) {
        const CVxJsonObject element = elements.at(i).toObject();
        const CVxString file = stringOf(element, "file");
        if (file.isEmpty() || !staysInside(file, folder))
            continue;
        SVxCaptureSceneClip clip;
        clip.file = folder + file;
        const CVxString alpha = withAlpha ? stringOf(element, "alpha") : CVxString();
        if (!alpha.isEmpty()) {
            if (!staysInside(alpha, folder))
                continue;
            clip.alpha = folder + alpha;
        }
        clip.clipFilters = filtersOf(element, "clipFilters", folder);
        clips.push_back(clip);
    }
    return clips;
}

void createClipFxInstances(
    const VxVideoAppFxMaker& maker, const std::vector<SVxCaptureSceneClip>& clips, int index, VxAppFxInstances* out)
{
    if (index < 0 || std::size_t(index) >= clips.size())
        return;
    const SVxCaptureSceneClip& clip = clips[std::size_t(index)];
    if (!clip.alpha.isEmpty()) {
        CVxRefPtr<CVxAppFxInstance> setAlpha = maker(CVxByteArray("Set Alpha"));
        if (!setAlpha)
            return;
        setAlpha->setStringParam("Alpha File", clip.alpha);
        out->push_back(std::move(setAlpha));
    }
    createCaptureSceneFxInstances(maker, clip.clipFilters, out);
}

} // namespace

bool SVxCaptureSceneDescription::read(const CVxString& packageFolder, int flag)
{
    folder = packageFolder + CVxChar('/');
    // Joined rather than filled in, so that a '%' in the folder stays what it is.
    const CVxString path = folder + CVxLatin1String("scene") + aspectRatioFileSuffix(flag) + CVxLatin1String(".json");
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open desc file " << path;
        return false;
    }
    readDocument(file.readAll());
    return true;
}

void SVxCaptureSceneDescription::readDocument(const CVxByteArray& json)
{
    const CVxJsonObject root = CVxJsonDocument::fromJson(json).object();
    const CVxJsonObject captureTrack = root.value(CVxLatin1String("captureTrack")).toObject();
    if (!captureTrack.isEmpty())
        captureTrackFilters = filtersOf(captureTrack, "filters", folder);
    const CVxJsonObject backgroundTrack = root.value(CVxLatin1String("backgroundTrack")).toObject();
    if (!backgroundTrack.isEmpty()) {
        backgroundClips = readClips(backgroundTrack, false, folder);
        backgroundTrackFilters = filtersOf(backgroundTrack, "trackFilters", folder);
    }
    const CVxJsonObject foregroundTrack = root.value(CVxLatin1String("foregroundTrack")).toObject();
    if (!foregroundTrack.isEmpty()) {
        foregroundClips = readClips(foregroundTrack, true, folder);
        foregroundTrackFilters = filtersOf(foregroundTrack, "trackFilters", folder);
    }
    timelineFilters = filtersOf(root, "timelineFilters", folder);
}

void SVxCaptureSceneDescription::createCaptureTrackFxInstances(
    const VxVideoAppFxMaker& maker, VxAppFxInstances* out) const
{
    createCaptureSceneFxInstances(maker, captureTrackFilters, out);
}

void SVxCaptureSceneDescription::createBackgroundTrackFxInstances(
    const VxVideoAppFxMaker& maker, VxAppFxInstances* out) const
{
    createCaptureSceneFxInstances(maker, backgroundTrackFilters, out);
}

void SVxCaptureSceneDescription::createForegroundTrackFxInstances(
    const VxVideoAppFxMaker& maker, VxAppFxInstances* out) const
{
    createCaptureSceneFxInstances(maker, foregroundTrackFilters, out);
}

void SVxCaptureSceneDescription::createTimelineFxInstances(const VxVideoAppFxMaker& maker, VxAppFxInstances* out) const
{
    createCaptureSceneFxInstances(maker, timelineFilters, out);
}

void SVxCaptureSceneDescription::createBackgroundClipFxInstances(
    const VxVideoAppFxMaker& maker, int index, VxAppFxInstances* out) const
{
    createClipFxInstances(maker, backgroundClips, index, out);
}

void SVxCaptureSceneDescription::createForegroundClipFxInstances(
    const VxVideoAppFxMaker& maker, int index, VxAppFxInstances* out) const
{
    createClipFxInstances(maker, foregroundClips, index, out);
}

void createCaptureSceneFxInstances(
    const VxVideoAppFxMaker& maker, const VxCaptureSceneFilters& filters, VxAppFxInstances* out)
{
    for (const SVxCaptureSceneFilter& filter : filters) {
        CVxRefPtr<CVxAppFxInstance> instance = maker(CVxByteArray(filter.is3D ? "Storyboard 3D" : "Storyboard"));
        if (!instance)
            return;
        if (!filter.is3D && filter.noBackground)
            instance->setBoolParam("No Background", true);
        instance->setStringParam("Description File", filter.descFile);
        out->push_back(std::move(instance));
    }
}
