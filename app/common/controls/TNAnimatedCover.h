#pragma once

#include <QPixmap>

class QMovie;

// The still that stands for an animated cover while it does not play: the frame after 15 steps
// for a caption in-animation (type 3, category 2, kind 3), after 20 for an out-animation (kind 4);
// for a video effect of category 3 the first frame of kind 2 and the last of kind 3; otherwise the
// middle frame. A material that is none passes -1 for all three. Null without a movie.
QPixmap animatedCoverStillFrame(int type, int category, int kind, QMovie* movie);
