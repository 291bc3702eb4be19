#pragma once

#include "STNDraftInfo.h"

#include <QString>

// Drafts saved by the editor itself, for the tests and benchmarks that open them: a video track of
// copies of one generated second of video, its footage list, written through a bridge of its own
// that is gone again afterwards; the index names no aspect ratio for it. Empty id when the draft
// could not be made.
STNDraftInfo saveDraftWithClips(const QString& name, int clipCount);

// The generated clip, made once under the home folder (a temporary one in tests).
QString savedDraftClipPath();
