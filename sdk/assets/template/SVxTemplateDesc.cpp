/*
 * Loads a template XML file into the record and answers queries about the footages and captions it
 * holds. Loading builds the file name from the ratio flag, checks the file against those already
 * being read, clears the old lists, lets the document reader fill them and then links clips to
 * footages. getFootages relies on that last step, because it walks the ids the linking collects.
 * The read context is handed down to nested templates, so one chain of open files guards the whole
 * nesting.
 */
#include "SVxTemplateDesc.h"

#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "VxPackageRatioClasses.h"
#include "VxTemplateDocument_p.h"
#include "VxTemplateFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

bool SVxTemplateClipInfo::operator==(const SVxTemplateClipInfo& other) const
{
    return trackIndex == other.trackIndex && clipIndex == other.clipIndex && inPoint == other.inPoint
        && outPoint == other.outPoint && trimIn == other.trimIn && trimOut == other.trimOut
        && needReverse == other.needReverse && canReplace == other.canReplace;
}

bool SVxTemplateFootageDesc::operator==(const SVxTemplateFootageDesc& other) const
{
    return id == other.id && canReplace == other.canReplace && path == other.path && type == other.type
        && name == other.name && realFileName == other.realFileName && tags == other.tags
        && clipUses == other.clipUses && subFootages == other.subFootages;
}

bool SVxTemplateDesc::SWatermark::operator==(const SWatermark& other) const
{
    return sceneWidth == other.sceneWidth && sceneHeight == other.sceneHeight && imageName == other.imageName
        && imageWidth == other.imageWidth && imageHeight == other.imageHeight && tx == other.tx && ty == other.ty
        && opacity == other.opacity;
}

// "media" becomes "media/", and "media/" stays as it is. The empty path must stay empty, because
// getFootages takes that as the sign to use templateFolder instead.
void SVxTemplateDesc::setResourceDir(const CVxString& path)
{
    resourceDir = path;
    if (!resourceDir.isEmpty() && !resourceDir.endsWith(CVxChar('/')))
        resourceDir += CVxChar('/');
}

bool SVxTemplateDesc::loadTemplateForAspectRatio(const CVxString& folder, int flag)
{
    // A fresh context makes this file the outermost one; nested templates must go through the
    // overload that takes the caller's context, or the cycle and depth checks would start over.
    SVxTemplateReadContext context;
    return loadTemplateForAspectRatio(folder, flag, context);
}

bool SVxTemplateDesc::loadTemplateForAspectRatio(const CVxString& folder, int flag, SVxTemplateReadContext& context)
{
    const CVxString path
        = folder + CVxLatin1String("/template") + aspectRatioFileSuffix(flag) + CVxLatin1String(".xml");
    if (!parseTemplateFile(path, context))
        return false;
    aspectRatio = flag;
    return true;
}

bool SVxTemplateDesc::parseTemplateFile(const CVxString& path)
{
    SVxTemplateReadContext context;
    return parseTemplateFile(path, context);
}

bool SVxTemplateDesc::parseTemplateFile(const CVxString& path, SVxTemplateReadContext& context)
{
    std::error_code ignored;
    // Resolving links and ".." gives one spelling per file, so a cycle is found even when the
    // paths are written differently. The weak form also accepts a path that does not exist, which
    // leaves the missing file to be reported by open below.
    const CVxString canonical = CVxString::fromUtf8(
        std::filesystem::weakly_canonical(std::filesystem::path(path.toUtf8().constData()), ignored).c_str());
    // Only files still being read are listed, so two clips side by side may use the same nested
    // template; only a file inside itself is refused.
    if (std::find(context.openFiles.begin(), context.openFiles.end(), canonical) != context.openFiles.end()) {
        CVxMessageLogger().error() << "Template file names itself through its timeline clips: " << path;
        return false;
    }
    // The outermost file finds 0 entries and the eighth finds 7, so eight levels are read and a
    // ninth is refused.
    if (int(context.openFiles.size()) >= SVxTemplateReadContext::kMaxDepth) {
        CVxMessageLogger().error() << "Template timeline clips nest too deep: " << path;
        return false;
    }
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open file: " << path;
        return false;
    }
    // Must come after every check that can fail: up to here a false return leaves the previous
    // content in place.
    resetContent(CVxFileInfo(path).absolutePath() + CVxChar('/'));
    const CVxByteArray bytes = file.readAll();
    file.close();
    CVxXmlStreamReader reader(bytes);
    // The entry has to be present while the document is read, since nested templates are checked
    // against it, and has to be removed afterwards so that a later sibling can name the file
    // again.
    context.openFiles.push_back(canonical);
    VxReadTemplateDocument(reader, *this, context);
    context.openFiles.pop_back();
    // Needs the footage map and the tracks complete, so it waits until the whole document is read.
    linkFootages();
    return true;
}

// resourceDir and aspectRatio are left alone: the first belongs to the owner, the second is set by
// loadTemplateForAspectRatio after a successful parse.
void SVxTemplateDesc::resetContent(const CVxString& folder)
{
    templateFolder = folder;
    footageMap.clear();
    footageIds.clear();
    videoTracks.clear();
    audioTracks.clear();
    captions.clear();
    compoundCaptions.clear();
    stickers.clear();
    timelineVideoFxs.clear();
    graphCompositors.clear();
}

void SVxTemplateDesc::linkFootages()
{
    linkClips(videoTracks, [](const SVxTemplateClipDesc& clip) { return clip.needReverse; });
    linkClips(audioTracks, [](const SVxTemplateAudioClipDesc&) { return false; });
}

template <typename Tracks, typename NeedReverse> void SVxTemplateDesc::linkClips(const Tracks& tracks, NeedReverse needReverse)
{
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto& clips = tracks[i].clips;
        for (std::size_t j = 0; j < clips.size(); ++j) {
            const auto& clip = clips[j];
            const auto found = footageMap.find(clip.source);
            // A clip whose source is not a known footage id gets no use entry and adds nothing to
            // footageIds.
            if (found == footageMap.end())
                continue;
            // The values follow the declaration order of SVxTemplateClipInfo. The four times share
            // one type, so a swap would still compile.
            found->second.clipUses.push_back({ int(i), int(j), clip.inPoint, clip.outPoint, clip.trimIn, clip.trimOut,
                needReverse(clip), clip.canReplace });
            if (!hasFootageId(clip.source))
                footageIds.push_back(clip.source);
        }
    }
}

bool SVxTemplateDesc::changeAspectRatio(int flag)
{
    if (templateFolder.isEmpty()) {
        CVxMessageLogger().error("template path is empty");
        return false;
    }
    if (flag == aspectRatio)
        return true;
    // Drops the trailing "/" of templateFolder, because the loader puts its own in front of
    // "template".
    return loadTemplateForAspectRatio(templateFolder.left(templateFolder.size() - 1), flag);
}

void SVxTemplateDesc::getFootages(std::vector<SVxTemplateFootageDesc>& list) const
{
    list.clear();
    const CVxString& folder = resourceDir.isEmpty() ? templateFolder : resourceDir;
    for (const CVxString& id : footageIds) {
        const auto found = footageMap.find(id);
        if (found == footageMap.end())
            continue;
        // Works on a copy, so footageMap keeps the path as the file names it and a later call can
        // complete it against another resourceDir.
        SVxTemplateFootageDesc footage = found->second;
        if (!VxIsWebFootage(footage.path)) {
            footage.path = VxResolveTemplateFile(folder, footage.path);
            if (footage.path.isEmpty())
                continue;
        }
        list.push_back(std::move(footage));
    }
}

bool SVxTemplateDesc::hasFootageId(const CVxString& id) const
{
    return std::find(footageIds.begin(), footageIds.end(), id) != footageIds.end();
}

void SVxTemplateDesc::getCaptions(std::vector<SVxTemplateCaptionDesc>& list)
{
    collect(list, captions, &SVxTemplateTrackDesc::captions, &SVxTemplateClipDesc::captions);
}

void SVxTemplateDesc::getCompoundCaptions(std::vector<SVxTemplateCompoundCaptionDesc>& list)
{
    collect(list, compoundCaptions, &SVxTemplateTrackDesc::compoundCaptions, &SVxTemplateClipDesc::compoundCaptions);
}

// Appends without clearing, so a second call on the same list doubles it. The list must not be one
// of the record's own vectors, which are iterated here. For track 1 with one caption of its own
// and one on each of two clips, the copies carry the indexes (1, -1), (1, 0) and (1, 1), provided
// the track caption still has its default clipIndex.
template <typename Caption, typename TrackList, typename ClipList>
void SVxTemplateDesc::collect(
    std::vector<Caption>& list, std::vector<Caption>& timelineList, TrackList trackList, ClipList clipList)
{
    list.insert(list.end(), timelineList.begin(), timelineList.end());
    for (std::size_t i = 0; i < videoTracks.size(); ++i) {
        SVxTemplateTrackDesc& track = videoTracks[i];
        for (Caption& caption : track.*trackList) {
            // Set before the copy is made, so that the stored caption and its copy agree.
            caption.trackIndex = int(i);
            list.push_back(caption);
        }
        for (std::size_t j = 0; j < track.clips.size(); ++j) {
            for (Caption& caption : track.clips[j].*clipList) {
                caption.trackIndex = int(i);
                caption.clipIndex = int(j);
                list.push_back(caption);
            }
        }
    }
}
