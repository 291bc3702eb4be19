#pragma once

#include "CVxString.h"
#include "SVxRect.h"
#include "SVxStoryboardItemEntry.h"
#include "SVxStoryboardTrackEntry.h"
#include "VxStringHash.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

class CVxExpressionVarCtx;
class CVxStoryboardDescParser;
class CVxStoryboardParamSet;
class CVxStoryboardTrack;
class CVxStoryboardTrackItem;

// A parsed storyboard description: a scene of a size with tracks and track groups, and what the
// storyboard effect needs to know of them before it draws (image files, external images, the
// input video, text tracks). Made by CVxStoryboardDescParser::CreateDescription and owned by its
// caller; the parser must outlive it. Only the evaluation's globalOpacity and the effect's size
// override change after parsing, so one thread uses a description at a time (the one that renders
// its effect instance). Evaluation lives in evaluation/.
class CVxStoryboardDescription {
public:
    explicit CVxStoryboardDescription(CVxStoryboardDescParser* parser);
    ~CVxStoryboardDescription();
    CVxStoryboardDescription(const CVxStoryboardDescription&) = delete;
    CVxStoryboardDescription& operator=(const CVxStoryboardDescription&) = delete;

    // No scene size or no entries: nothing to draw.
    bool IsEmpty() const;

    // Appends the render list at time, milliseconds since the start of the effect clip. timing is
    // given only for captions with in and out animations; stretchFactor is the description's
    // duration over the effect clip's (1 when unknown). The caller owns the appended items; they
    // point into this description, which must outlive them.
    void Evaluate(double time, const SVxStoryboardCaptionTiming* timing, float globalOpacity, double stretchFactor,
        CVxExpressionVarCtx* vars, std::vector<SVxStoryboardItemEntry>& out);
    // The transform and opacity of the wipe tracks at time; null without that track.
    std::unique_ptr<CVxStoryboardTrackItem> EvaluateWipeSource(double time, CVxExpressionVarCtx* vars);
    std::unique_ptr<CVxStoryboardTrackItem> EvaluateWipeDestination(double time, CVxExpressionVarCtx* vars);

    CVxStoryboardDescParser* parser;
    double sceneWidth = 0;
    double sceneHeight = 0;
    SVxRectF sceneRect = { 0, 0, 0, 0 };
    // Set by the storyboard effect only: the scene size to use instead while overrideSize is set.
    double overrideWidth = 0;
    double overrideHeight = 0;
    bool overrideSize = false;
    double duration = 0; // the largest clip end of every track
    std::int32_t posterTime = 0;
    double stickerCenterX = 0;
    double stickerCenterY = 0;
    std::int32_t stickerPosterTime = 0;
    std::vector<SVxStoryboardTrackEntry> entries;
    bool hasWipeSource = false;
    bool hasWipeDestination = false;
    std::vector<std::unique_ptr<CVxStoryboardParamSet>> wipeSourceTransforms;
    std::vector<std::unique_ptr<CVxStoryboardParamSet>> wipeDestinationTransforms;
    // Still images named by sources and by the first alpha pattern of each track, as written.
    std::unordered_set<CVxString> imageFiles;
    // The numbers N of the ":$N" sources.
    std::unordered_set<std::int64_t> externalImages;
    // Every kept text track in document order, groups included; not owned.
    std::deque<CVxStoryboardTrack*> textTracks;
    bool usesInputVideo = false;
    bool hasGlyphMotion = false;
    double globalOpacity = 1.0;
};
