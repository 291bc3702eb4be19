#pragma once

#include "CVxProjTimeline.h"
#include "CVxString.h"
#include "SVxProjTimelineSettings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class CVxProjAudioTrack;
class CVxProjClip;
class CVxProjVideoTrack;
class CVxStreamingContext;
struct SVxTemplateAudioClipDesc;
struct SVxTemplateAudioTrackDesc;
struct SVxTemplateClipDesc;
struct SVxTemplateDesc;
struct SVxTemplateFootageDesc;
struct SVxTemplateTrackDesc;

// The files the caller gives for one footage slot: the replacement and its reversed copy.
struct SVxTemplateFootageFiles {
    CVxString id;
    CVxString path;
    CVxString reversedPath;
};

struct SVxTemplateBuildOptions {
    // By footage id; a slot without an entry plays the template's own file.
    std::map<CVxString, SVxTemplateFootageFiles> footages;
    // OR-ed with the description's creation flags.
    std::int32_t flags = 0;
    // The kind of description the caller accepts: SVxTemplateDesc::TypeNormal or TypeProject.
    int expectedKind = 0;
    // The description's own when absent.
    std::optional<SVxRational> frameRate;
    std::optional<SVxProjAudioSettings> audio;
    // Footage may be an http(s) address given by its "realFileName".
    bool allowWebFootage = false;
};

// Makes a timeline of the streaming context from a template description: tracks, clips playing
// the caller's files or the template's own (trimmed to what the files hold), transitions,
// captions, compound captions, stickers and the watermark, each with its template bookkeeping
// attachments. An item that cannot be made is logged and left out; only the kind checks, the
// timeline and its tracks fail the build. Files the template names stay inside its folders.
// GUI thread, like the context.
class CVxTemplateTimelineBuilder {
public:
    CVxTemplateTimelineBuilder(CVxStreamingContext& context, const SVxTemplateBuildOptions& options);

    // The new timeline, registered with the context, or null (logged). The fitted trims are
    // written back into the description's video clips.
    CVxRefPtr<CVxProjTimeline> build(SVxTemplateDesc& desc);

private:
    CVxRefPtr<CVxProjTimeline> buildTimeline(SVxTemplateDesc& desc, int expectedKind);
    CVxRefPtr<CVxProjTimeline> createTimeline(const SVxTemplateDesc& desc) const;
    bool buildVideoTrack(CVxProjTimeline& timeline, SVxTemplateDesc& desc, SVxTemplateTrackDesc& track);
    bool buildAudioTrack(CVxProjTimeline& timeline, const SVxTemplateDesc& desc, const SVxTemplateAudioTrackDesc& track);
    void addVideoClip(CVxProjVideoTrack& track, const SVxTemplateDesc& desc, SVxTemplateClipDesc& clip);
    CVxRefPtr<CVxProjClip> addFootageClip(CVxProjVideoTrack& track, const SVxTemplateDesc& desc, SVxTemplateClipDesc& clip);
    CVxRefPtr<CVxProjClip> addTimelineClip(CVxProjVideoTrack& track, const SVxTemplateDesc& desc, const SVxTemplateClipDesc& clip);
    void addAudioClip(CVxProjAudioTrack& track, const SVxTemplateDesc& desc, const SVxTemplateAudioClipDesc& clip);
    // The template's own file of a footage.
    CVxString templateFile(const SVxTemplateDesc& desc, const SVxTemplateFootageDesc& footage, bool isAudio) const;
    // The file a clip of the footage id plays; empty (logged, but for a footage that names no
    // file) when the clip is left out.
    CVxString footageFile(const SVxTemplateDesc& desc, const CVxString& id, bool reversed, bool isAudio) const;

    // The rest of a track and of the timeline (CVxTemplateTimelineBuilder_items.cpp).
    static void addVideoTransitions(CVxProjVideoTrack& track, const SVxTemplateTrackDesc& record);
    static void addAudioTransitions(CVxProjAudioTrack& track, const SVxTemplateAudioTrackDesc& record);
    static void addTrackItems(CVxProjVideoTrack& track, const SVxTemplateDesc& desc, const SVxTemplateTrackDesc& record);
    static void addTimelineItems(CVxProjTimeline& timeline, const SVxTemplateDesc& desc);
    static void setWatermark(CVxProjTimeline& timeline, const SVxTemplateDesc& desc);

    CVxStreamingContext& m_context;
    const SVxTemplateBuildOptions& m_options;
    // The canonical folders of the descriptions being built, outermost first, so that a timeline
    // clip that names one of them again, or stands too deep, is left out.
    std::vector<CVxString> m_openFolders;
};
