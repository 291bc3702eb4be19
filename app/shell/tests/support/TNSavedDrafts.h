#pragma once

#include "STNDraftInfo.h"

#include <QString>
#include <QStringList>

// Which files a saved draft's clips play: all the same generated second of video, or each a file
// of its own (as an edit of many recordings), which no reader can open once for all.
enum class TNDraftClipFiles { OneFile, OneEach };

// Drafts saved by the editor itself, for the tests and benchmarks that open them: a video track of
// one-second clips, its footage list, written through a bridge of its own that is gone again
// afterwards; the index names no aspect ratio for it. Empty id when the draft could not be made.
STNDraftInfo saveDraftWithClips(const QString& name, int clipCount, TNDraftClipFiles files = TNDraftClipFiles::OneFile);
// The same for a track of the given media files in order, their footage list naming each file, or
// only the first when the files are all one.
STNDraftInfo saveDraftOfFiles(const QString& name, const QStringList& clips, bool ownFootageEach);

// The same as an older version saved it: above the track of clips, a track holding a caption over
// its placeholder clip.
STNDraftInfo saveOlderDraftWithClips(const QString& name, int clipCount);

// The generated clip, made once under the home folder (a temporary one in tests): the shared one,
// or the index-th clip's own file.
QString savedDraftClipPath(int index = -1);
