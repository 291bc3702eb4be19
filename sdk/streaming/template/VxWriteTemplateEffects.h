#pragma once

#include "CVxString.h"

class CVxProjTimeline;
class CVxProjVideoClip;
class CVxProjVideoTrack;
class CVxXmlStreamWriter;

// The video effect lists of a template, written from a timeline's model objects with their
// bookkeeping attachments; an empty list writes nothing. GUI thread, while the model is not edited.

// "videoFxs" and then "rawVideoFxs" of a clip.
void VxWriteTemplateClipVideoFxs(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip);
void VxWriteTemplateTrackVideoFxs(CVxXmlStreamWriter& writer, const CVxProjVideoTrack& track);
void VxWriteTemplateTimelineVideoFxs(CVxXmlStreamWriter& writer, const CVxProjTimeline& timeline);
// "timelineGraphCompositors": each description goes, UTF-8, into its own side file
// "graphCompositor/<n>.xml" of outputFolder, numbered by a counter of the process so that nested
// templates never reuse a name; a side file that cannot be saved is logged.
void VxWriteTemplateGraphCompositors(
    CVxXmlStreamWriter& writer, const CVxProjTimeline& timeline, const CVxString& outputFolder);
