#pragma once

#include "CQelTexture.h"
#include "CVxString.h"

#include <cstdint>

class CVxExpressionVarCtx;
struct SVxTextTrackContext;
struct SVxTextTrackState;

// What drawing a text track asks of the storyboard effect and its effect context: the effect's
// parameters that captions read, the path and texture of an image name, the pipeline blend mode of
// a storyboard blending mode, and the text context kept for the track's layout. The storyboard
// effect implements it; calls come on its rendering thread.
class IVxTextTrackDrawingHost {
public:
    // The character timing list of karaoke and single-mode character animation.
    virtual CVxString CharTimingList() = 0;
    // Karaoke runs over the caption's in-animation rather than its whole duration.
    virtual bool KaraokeOverInDuration() = 0;
    virtual CVxExpressionVarCtx* ExpressionVariables() = 0;
    // The file an image name of the package or description means, through the storyboard's one
    // resolver of names against the package folder; empty for a name it refuses.
    virtual CVxString ImagePath(const CVxString& name) = 0;
    // The texture of an image file, a ".caf" animation at the time (milliseconds) or a still; null
    // when it cannot be had.
    virtual CVxRefPtr<CQelTexture> ImageTexture(const CVxString& path, double time) = 0;
    // The pipeline blend mode (0 to 19) of a storyboard blending mode for the target kind; 0 when the
    // mode is not allowed there.
    virtual std::int32_t MapBlendMode(std::int32_t storyboardBlendMode, std::int32_t targetKind) = 0;
    // The text context of the track's laid-out text; null when it has none.
    virtual SVxTextTrackContext* FindTextTrackContext(const SVxTextTrackState& track) = 0;

protected:
    ~IVxTextTrackDrawingHost() = default;
};
