#pragma once

#include "STNDraftInfo.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <cstdint>

class CTNEngineManager;
class CTNTimeline;
struct STNWriteFailure;

// Saving the project as a draft: its documents (the edited timeline's, then each aspect ratio's),
// its cover and its entry in the draft index. The bytes are made on the GUI thread, which owns the
// timelines, and written by any thread; saves are written one at a time. A save that fails leaves
// the draft's files and its index entry as they were, but for files it had already replaced.

struct STNDraftSaveRequest {
    QString projectName;
    // May be null: no cover, no timeline in the document, a duration of 0 in the index.
    CTNTimeline* timeline = nullptr;
    std::int64_t rulerDuration = 0;
    QStringList footages;
    QStringList audioFootages;
    // Milliseconds since the epoch for the index; 0 for now.
    std::int64_t modifyTime = 0;
    // Records the draft without its cloud project.
    bool saveAs = false;
    bool withCover = false;
};

// Everything a save puts on disk.
struct STNDraftWrite {
    QString folder;
    // File names under the folder ("/project.xml", "/project_9v16.xml") and their bytes, written in
    // this order.
    QList<QPair<QString, QByteArray>> documents;
    // JPEG; empty for none.
    QByteArray cover;
    STNDraftInfo entry;
};

// GUI thread. Whether the engine exports, or plays an item previewed on the main timeline, during
// which no save is made: the export's own path swaps, and the objects of the preview that a save
// would take off the timeline it plays, are not the user's draft. A plain playback only reads the
// timeline, and a save then keeps the edits made before it.
bool draftSaveWaitsForEngine(const CTNEngineManager& bridge);
// GUI thread. Whether the engine plays back: the monitor then paints on the GUI thread, which a
// save's syncs to disk would hold up, so its files are best written on another
// (CTNSaveDraftThread).
bool draftSaveWritesAside(const CTNEngineManager& bridge);
// GUI thread. False, and nothing is made, while draftSaveWaitsForEngine, for an empty document,
// for a draft whose document was read only in part (until the bridge is told the user chose to
// save over it) and for a draft id that names no draft folder. Otherwise the bridge keeps the
// draft id (a new one for a new project) and the project name.
bool prepareDraftSave(CTNEngineManager& bridge, const STNDraftSaveRequest& request, STNDraftWrite* out);
// Any thread. True when every document and the index entry were written; the cover is written
// when it can be. On failure, failure (when given) says why, and a draft folder that this write
// made goes again with the cover it put there.
bool writeDraft(const STNDraftWrite& write, STNWriteFailure* failure = nullptr);
// A save refused before anything is written leaves failure as it was.
bool saveDraft(CTNEngineManager& bridge, const STNDraftSaveRequest& request, STNWriteFailure* failure = nullptr);
// Whether the bridge's draft has a document on disk: false for a project never saved.
bool isDraftOnDisk(const CTNEngineManager& bridge);
// Any thread. Removes the save files that saves killed before they finished left beside the draft
// folder's documents and cover; waits for a save that runs. The draft's own files stay.
void removeDraftSaveLeftovers(const QString& folder);
// Writes the bridge's per-ratio documents into the current draft folder, all or none; false when
// one cannot be written, for a ratio name that is none of the nine, or without a draft folder.
bool saveRatioTimelineFiles(CTNEngineManager& bridge);
