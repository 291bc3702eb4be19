#pragma once

#include "CVxStoryboardParamSet.h"
#include "CVxString.h"
#include "SVxRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVxExpressionVarCtx;
class CVxStoryboardDescription;
class CVxStoryboardTextDesc;
class CVxStoryboardTrackItem;
struct SVxStoryboardCaptionTiming;

// The effects attached to a track or a group, in document order; the list owns them.
using VxStoryboardEffectList = std::vector<std::unique_ptr<CVxStoryboardParamSet>>;

// What a track shows.
enum EVxStoryboardSourceKind : std::int32_t {
    VxStoryboardSourceNone = -1,
    VxStoryboardSourceImage = 0,
    VxStoryboardSourceExternalImage = 1,
    VxStoryboardSourceCaf = 2,
    VxStoryboardSourceInputVideo = 3,
    VxStoryboardSourceExternalInputVideo = 6,
    VxStoryboardSourceText = 7,
};

// A region of the source in normalised coordinates, -1 to 1 on both axes, y up. Plain value.
struct SVxStoryboardROI {
    float left = -1;
    float top = 1;
    float right = 1;
    float bottom = -1;
};

// The region of the source a track shows, moving from its start to its end over the clip, with
// the track's size and clip duration. Plain value.
struct SVxStoryboardRegionOfInterest {
    bool roiEnabled = false; // a start or end region was given
    std::int32_t roiOption = 2;
    SVxStoryboardROI startROI;
    SVxStoryboardROI endROI;
    float roiWidth = 0;
    float roiHeight = 0;
    float roiDuration = 0;
};

// How an image track follows the glyphs of a caption. Plain value.
struct SVxStoryboardGlyphMotion {
    bool hasGlyphMotion = false;
    std::int32_t vertAlignToGlyph = 5; // 3 top, 4 bottom, 5 centre
    std::int32_t horAlignToGlyph = 1; // 0 left, 1 centre, 2 right
    std::int32_t glyphMotionMode = 0; // 0 none, 1 liner, 2 linerUp, 3 parabolaDown
    float offsetToGlyph = 0;
    float heightMapToGlyph = 0;
    std::int32_t frameIntervalPerGlyphInCaf = -1;
    std::int32_t captionRole = 0; // 0 none, 1 in, 2 out
};

// One "track" or "textTrack" element: its source, where and when it is shown, how it blends, and
// the effects attached to it. Built once by the document reader (VxStoryboardDocumentReader.h)
// and only read afterwards; owned by the entry list of its description or group, and owning its
// effects and text description. Times are milliseconds, the rectangle is in scene units.
class CVxStoryboardTrack {
public:
    CVxStoryboardTrack(CVxStoryboardDescription* description, bool isText);
    ~CVxStoryboardTrack();
    CVxStoryboardTrack(const CVxStoryboardTrack&) = delete;
    CVxStoryboardTrack& operator=(const CVxStoryboardTrack&) = delete;

    // What the reader's keep rule and the evaluation agree on: a source, a clip of at least a
    // millisecond, and a rectangle with a size unless the track shows the input video or text.
    bool IsShowable() const;
    // The item of the track at the effect time, or null while it is not shown (evaluation/).
    std::unique_ptr<CVxStoryboardTrackItem> Evaluate(
        double time, double stretchFactor, CVxExpressionVarCtx* vars, const SVxStoryboardCaptionTiming* timing);

    CVxStoryboardDescription* description;
    bool isText;
    CVxString source;
    CVxString sourceGroupName;
    std::int32_t sourceKind = VxStoryboardSourceNone;
    std::int32_t externalIndex = -1;
    std::int32_t cafLoopMode = 0;
    std::unique_ptr<CVxStoryboardTextDesc> textDesc;
    SVxRectF rect = { 0, 0, 0, 0 };
    SVxStoryboardRegionOfInterest roi;
    std::int32_t clipStart = 0;
    std::int32_t clipEnd = 0; // exclusive
    bool repeat = false;
    std::int32_t repeatInterval = 0;
    bool stretch = false;
    std::int32_t blendingMode = 0;
    bool disableAntiAliasing = false;
    bool captionConstraint = false;
    SVxStoryboardGlyphMotion glyphMotion;
    VxStoryboardEffectList alphaPatterns;
    VxStoryboardEffectList transforms;
    VxStoryboardEffectList timeRemaps;
    VxStoryboardEffectList filters;
};
