/*
 * Maps the three codes to a number of steps and walks the movie there. The caller's movie is
 * moved: it stays on the frame that was returned.
 */
#include "TNAnimatedCover.h"

#include <QMovie>

namespace {

constexpr int kCaptionAnimationType = 3;
constexpr int kCaptionAnimationCategory = 2;
constexpr int kInAnimationKind = 3;
constexpr int kOutAnimationKind = 4;
constexpr int kVideoEffectCategory = 3;

// Frames of a GIF can only be reached one after another from the first.
QPixmap frameAfterSteps(QMovie* movie, int steps)
{
    movie->jumpToFrame(0);
    // Stops early when there is no next frame, so a short movie gives the last frame it reached.
    for (int step = 0; step < steps && movie->jumpToNextFrame(); ++step) {
    }
    return movie->currentPixmap();
}

} // namespace

QPixmap animatedCoverStillFrame(int type, int category, int kind, QMovie* movie)
{
    if (!movie || !movie->isValid())
        return {};
    // A format that does not tell its frame count reports 0, and the first frame is used. With 12
    // frames the last is 11 steps away and the middle 6.
    const int last = std::max(movie->frameCount() - 1, 0);
    if (type == kCaptionAnimationType && category == kCaptionAnimationCategory) {
        if (kind == kInAnimationKind)
            return frameAfterSteps(movie, 15);
        if (kind == kOutAnimationKind)
            return frameAfterSteps(movie, 20);
    }
    if (category == kVideoEffectCategory) {
        if (kind == 2)
            return frameAfterSteps(movie, 0);
        if (kind == 3)
            return frameAfterSteps(movie, last);
    }
    return frameAfterSteps(movie, movie->frameCount() / 2);
}
