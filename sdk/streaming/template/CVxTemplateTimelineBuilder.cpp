/*
 * Turns a loaded template description into a timeline, working down from timeline to tracks to
 * clips, and recurses for a clip that is itself a template. The stack of open folders is emptied
 * once per build; each level then checks its kind, creates its timeline, keeps its folder on the
 * stack while its tracks are made, and adds the timeline-wide items last. A footage clip's file is
 * looked up, measured through the context and its trim fitted before the track receives it. A clip
 * that fails is left out, while a failed track removes the whole timeline.
 */
#include "CVxTemplateTimelineBuilder.h"

#include "CVxFileInfo.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjClip.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "SVxAVFileInfo.h"
#include "SVxTemplateDesc.h"
#include "VxTemplateFiles.h"
#include "VxTemplateProperties.h"
#include "VxTemplateTrim.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Brings different spellings of one folder, through links or "..", to the same text, which the
// repeat check in addTimelineClip compares. A file system error gives an empty path instead of an
// exception.
CVxString canonicalFolder(const CVxString& folder)
{
    std::error_code ignored;
    return CVxString::fromUtf8(
        std::filesystem::weakly_canonical(std::filesystem::path(folder.toUtf8().constData()), ignored).c_str());
}

// The duration of the stream a clip plays: the picture's for a video clip of a file that has one.
std::int64_t streamDuration(const SVxAVFileInfo& info, bool isAudio)
{
    if (!isAudio && info.videoStreamCount > 0)
        return info.videoStreamInfo.duration;
    // Audio clips get the duration of the whole file, as do video clips of a file without a video
    // stream.
    return info.duration;
}

// The last segment of a web address's path, without query or fragment.
CVxString webFileName(const CVxString& address)
{
    CVxString path = address;
    // The query and fragment are cut before the last slash is sought, since they may hold slashes
    // themselves: "media/a.mp4?from=x/y" gives "a.mp4", not "y".
    for (const char mark : { '?', '#' }) {
        const int at = path.indexOf(CVxChar(mark));
        if (at >= 0)
            path = path.left(at);
    }
    // A path that ends in a slash gives an empty name, which templateFile tests for before
    // resolving it.
    return path.mid(path.lastIndexOf(CVxChar('/')) + 1);
}

} // namespace

// Both arguments are kept by reference, so they must outlive the builder; do not pass temporary
// options.
CVxTemplateTimelineBuilder::CVxTemplateTimelineBuilder(CVxStreamingContext& context, const SVxTemplateBuildOptions& options)
    : m_context(context)
    , m_options(options)
{
}

CVxRefPtr<CVxProjTimeline> CVxTemplateTimelineBuilder::build(SVxTemplateDesc& desc)
{
    // Nested templates enter through buildTimeline, not through here, so the stack is not emptied
    // in the middle of a build.
    m_openFolders.clear();
    return buildTimeline(desc, m_options.expectedKind);
}

CVxRefPtr<CVxProjTimeline> CVxTemplateTimelineBuilder::buildTimeline(SVxTemplateDesc& desc, int expectedKind)
{
    if (desc.templateType == SVxTemplateDesc::TypeTheme) {
        CVxMessageLogger().error("This template is a theme!");
        return nullptr;
    }
    // For a nested template the expected kind is the type of the template around it, so a project
    // cannot hold a normal template or the reverse.
    if (desc.templateType != expectedKind) {
        CVxMessageLogger().error("This template's type is invalid!");
        return nullptr;
    }
    CVxRefPtr<CVxProjTimeline> timeline = createTimeline(desc);
    if (!timeline) {
        CVxMessageLogger().error("Failed to create timeline");
        return nullptr;
    }
    timeline->setEnableZOrder(desc.enableZOrder);
    desc.positionScale = 1.0f;
    // Pushed before the tracks, whose timeline clips are checked against it, and popped before
    // either way out. Two clips side by side may therefore play the same nested folder; what is
    // refused is a folder inside itself.
    m_openFolders.push_back(canonicalFolder(desc.templateFolder));
    bool tracksMade = true;
    // After the first failure the remaining tracks are passed over, audio tracks included.
    for (SVxTemplateTrackDesc& track : desc.videoTracks)
        tracksMade = tracksMade && buildVideoTrack(*timeline, desc, track);
    for (const SVxTemplateAudioTrackDesc& track : desc.audioTracks)
        tracksMade = tracksMade && buildAudioTrack(*timeline, desc, track);
    m_openFolders.pop_back();
    if (!tracksMade) {
        // The context already holds the new timeline, so dropping the reference here would not be
        // enough to get rid of it.
        m_context.removeTimeline(timeline.get());
        return nullptr;
    }
    addTimelineItems(*timeline, desc);
    setWatermark(*timeline, desc);
    return timeline;
}

CVxRefPtr<CVxProjTimeline> CVxTemplateTimelineBuilder::createTimeline(const SVxTemplateDesc& desc) const
{
    SVxProjVideoSettings video;
    // Negative sizes become 0 before the cast; -1 would otherwise turn into 4294967295.
    video.width = std::uint32_t(std::max(desc.width, 0));
    video.height = std::uint32_t(std::max(desc.height, 0));
    const SVxRational frameRate = m_options.frameRate.value_or(SVxRational { desc.fpsNumerator, desc.fpsDenominator });
    SVxProjAudioSettings audio;
    audio.sampleRate = desc.sampleRate;
    audio.sampleFormat = 1;
    audio.channelCount = 2;
    // The caller's audio settings replace the description's as a whole, with no merging of single
    // fields, whereas the flags of both sides are combined.
    return m_context.createTimeline(
        video, frameRate, m_options.audio.value_or(audio), m_options.flags | desc.creationFlags);
}

bool CVxTemplateTimelineBuilder::buildVideoTrack(CVxProjTimeline& timeline, SVxTemplateDesc& desc, SVxTemplateTrackDesc& track)
{
    CVxRefPtr<CVxProjVideoTrack> made;
    if (timeline.appendVideoTrack(&made) < 0 || !made) {
        CVxMessageLogger().error("Failed to append video track");
        return false;
    }
    made->setVolumeGain(track.volume, track.volume);
    // Clips go in before the transitions, which are set on the track by clip index. A clip that
    // cannot be made does not fail the track.
    for (SVxTemplateClipDesc& clip : track.clips)
        addVideoClip(*made, desc, clip);
    addVideoTransitions(*made, track);
    addTrackItems(*made, desc, track);
    return true;
}

bool CVxTemplateTimelineBuilder::buildAudioTrack(
    CVxProjTimeline& timeline, const SVxTemplateDesc& desc, const SVxTemplateAudioTrackDesc& track)
{
    CVxRefPtr<CVxProjAudioTrack> made;
    if (timeline.appendAudioTrack(&made) < 0 || !made) {
        CVxMessageLogger().error("Failed to append audio track");
        return false;
    }
    made->setVolumeGain(track.volume, track.volume);
    for (const SVxTemplateAudioClipDesc& clip : track.clips)
        addAudioClip(*made, desc, clip);
    addAudioTransitions(*made, track);
    return true;
}

void CVxTemplateTimelineBuilder::addVideoClip(CVxProjVideoTrack& track, const SVxTemplateDesc& desc, SVxTemplateClipDesc& clip)
{
    const CVxRefPtr<CVxProjClip> made
        = clip.isTimelineClip ? addTimelineClip(track, desc, clip) : addFootageClip(track, desc, clip);
    // The cast gives null both for a clip that was not made and for one of another type, so one
    // test covers both before the properties are applied.
    auto* videoClip = dynamic_cast<CVxProjVideoClip*>(made.get());
    if (!videoClip)
        return;
    VxApplyTemplateVideoClipProperties(*videoClip, clip, desc, m_options.flags);
    VxSetTemplateAttachment(*videoClip, "ZVTemplate-FxGroup", clip.clipGroup);
    VxSetTemplateAttachment(
        *videoClip, "ZVTemplate-BestSeekTime", CVxString::number(static_cast<long long>(clip.bestSeekTime)));
}

CVxRefPtr<CVxProjClip> CVxTemplateTimelineBuilder::addFootageClip(
    CVxProjVideoTrack& track, const SVxTemplateDesc& desc, SVxTemplateClipDesc& clip)
{
    // An empty name has been logged where that was needed, so the clip is dropped here without a
    // further message.
    const CVxString file = footageFile(desc, clip.source, clip.needReverse, false);
    if (file.isEmpty())
        return nullptr;
    SVxAVFileInfo info {};
    if (!m_context.getAVFileInfo(file, &info, 0)) {
        CVxMessageLogger().error() << "Failed to get av file info: " << file;
        return nullptr;
    }
    // The length on the timeline is outPoint - inPoint. The trim is fitted against the file's and
    // the stream's durations, with still images marked as such.
    const SVxTemplateTrim trim = VxFitTemplateTrim({ clip.trimIn, clip.trimOut }, clip.outPoint - clip.inPoint,
        info.duration, streamDuration(info, false), info.avFileType == VxAVFileTypeImage);
    // The caller reads the fitted trim from the description after the build. Inside a nested
    // template the description is local to addTimelineClip, so there the values vanish with it.
    clip.trimIn = trim.trimIn;
    clip.trimOut = trim.trimOut;
    CVxRefPtr<CVxProjClip> made;
    if (track.addClip(file, clip.inPoint, clip.trimIn, clip.trimOut, &made) < 0 || !made)
        CVxMessageLogger().error() << "Failed to add video clip: " << clip.source;
    return made;
}

CVxRefPtr<CVxProjClip> CVxTemplateTimelineBuilder::addTimelineClip(
    CVxProjVideoTrack& track, const SVxTemplateDesc& desc, const SVxTemplateClipDesc& clip)
{
    const CVxString folder = VxResolveTemplateFile(desc.templateFolder, clip.source);
    if (folder.isEmpty())
        return nullptr;
    const CVxString canonical = canonicalFolder(folder);
    // Tested before anything is loaded, which ends the recursion. If folder A plays B and B plays
    // A, the stack holds A and B when the second A turns up, and that clip is refused. The depth
    // counts all open folders, the outermost included.
    if (std::find(m_openFolders.begin(), m_openFolders.end(), canonical) != m_openFolders.end()
        || int(m_openFolders.size()) >= SVxTemplateReadContext::kMaxDepth) {
        CVxMessageLogger().error() << "Template timeline clip repeats or nests too deep: " << clip.source;
        return nullptr;
    }
    SVxTemplateDesc nested;
    // Handed down before loading, so that the nested description is read with the same resource
    // folder as its parent.
    nested.setResourceDir(desc.resourceDir);
    if (!nested.loadTemplateForAspectRatio(folder, clip.timelineClipAR)) {
        CVxMessageLogger().error("Failed to load timeline clip xml");
        return nullptr;
    }
    // The child is complete, with its own items and watermark, before the track gets it as a clip.
    const CVxRefPtr<CVxProjTimeline> child = buildTimeline(nested, desc.templateType);
    if (!child) {
        CVxMessageLogger().error("Failed to create timeline clip from xml");
        return nullptr;
    }
    CVxRefPtr<CVxProjClip> made;
    // The trims are passed as the description gives them; unlike footage, they are not fitted to
    // the child's length.
    if (track.addTimelineClip(child.get(), clip.inPoint, clip.trimIn, clip.trimOut, &made) < 0 || !made)
        CVxMessageLogger().error() << "Failed to add video clip: " << clip.source;
    return made;
}

void CVxTemplateTimelineBuilder::addAudioClip(
    CVxProjAudioTrack& track, const SVxTemplateDesc& desc, const SVxTemplateAudioClipDesc& clip)
{
    const CVxString file = footageFile(desc, clip.source, false, true);
    if (file.isEmpty())
        return;
    SVxAVFileInfo info {};
    if (!m_context.getAVFileInfo(file, &info, 0)) {
        CVxMessageLogger().error() << "Failed to get av file info: " << file;
        return;
    }
    // The description is const here, so the fitted trim goes to the track alone and is not written
    // back.
    const SVxTemplateTrim trim = VxFitTemplateTrim(
        { clip.trimIn, clip.trimOut }, clip.outPoint - clip.inPoint, info.duration, streamDuration(info, true), false);
    CVxRefPtr<CVxProjClip> made;
    if (track.addClip(file, clip.inPoint, trim.trimIn, trim.trimOut, &made) < 0 || !made) {
        CVxMessageLogger().error() << "Failed to add audio clip: " << file;
        return;
    }
    VxApplyTemplateAudioClipProperties(*made, clip, desc);
    VxSetTemplateAttachment(*made, "ZVTemplate-FxGroup", clip.clipGroup);
}

CVxString CVxTemplateTimelineBuilder::footageFile(
    const SVxTemplateDesc& desc, const CVxString& id, bool reversed, bool isAudio) const
{
    // The id must be known to the template even when the caller supplies a file for it; a
    // replacement for an unknown id has no effect.
    const auto footage = desc.footageMap.find(id);
    if (footage == desc.footageMap.end()) {
        CVxMessageLogger().error() << (isAudio ? "Failed to find audio footage: " : "Failed to find video footage: ")
                                   << id;
        return CVxString();
    }
    const auto replacement = m_options.footages.find(id);
    // The caller's path is returned as it stands, without being resolved against the template's
    // folder. A reversed video clip takes reversedPath, audio takes path, and an empty one leaves
    // the clip out.
    if (replacement != m_options.footages.end())
        return reversed && !isAudio ? replacement->second.reversedPath : replacement->second.path;
    return templateFile(desc, footage->second, isAudio);
}

CVxString CVxTemplateTimelineBuilder::templateFile(
    const SVxTemplateDesc& desc, const SVxTemplateFootageDesc& footage, bool isAudio) const
{
    // Video can be found by either name, audio needs the plain one.
    if (footage.name.isEmpty() && (isAudio || footage.realFileName.isEmpty()))
        return CVxString();
    const CVxString& folder = VxTemplateBaseFolder(desc);
    if (!m_options.allowWebFootage) {
        const CVxString named = VxResolveTemplateFile(folder, footage.name);
        // A project's web footage is downloaded into the folder under its address's file name,
        // which the name given for its stream need not be.
        if (CVxFileInfo::exists(named) || !VxIsWebFootage(footage.realFileName))
            return named;
        const CVxString downloaded = webFileName(footage.realFileName);
        const CVxString local = downloaded.isEmpty() ? CVxString() : VxResolveTemplateFile(folder, downloaded);
        // When neither file exists the first path is returned, so that a failed getAVFileInfo can
        // log it.
        return !local.isEmpty() && CVxFileInfo::exists(local) ? local : named;
    }
    // Reached only when web footage is allowed: the address goes to the context unresolved, while
    // other names are looked up in the folder by realFileName, not by name.
    if (VxIsWebFootage(footage.realFileName))
        return footage.realFileName;
    return VxResolveTemplateFile(folder, footage.realFileName);
}
