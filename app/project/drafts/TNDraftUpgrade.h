#pragma once

#include "STNDraftInfo.h"
#include "STNFootageResInfo.h"
#include "TNWriteFailure.h"

#include <QList>
#include <QStringList>

class CTNEngineManager;

// Bringing a local draft's documents up to date before the editor opens it: drafts of older
// versions keep captions, compound captions and stickers on tracks of their own, which become
// timeline-level objects. GUI thread.

// The cloud resources the network services hold ("myRes" and "publicRes" only) as footage records:
// the local playlist, the resource's address, its title + ".m3u8".
QList<STNFootageResInfo> cloudResourceFootages();

// The media list with the cloud resources appended; false when the list is not a footage list.
bool appendCloudResourceFootages(const QStringList& footages, QStringList* out);

enum class ETNDraftUpgrade {
    // Nothing in the older form: nothing was written.
    UpToDate,
    // Its tracks of the older form became timeline objects and the draft was saved; its documents
    // as they were are kept beside them first.
    Upgraded,
    // Tracks of the older form that could not all be converted, or a copy or save that failed:
    // nothing was written, and the draft opens as it is.
    LeftAsItWas,
    // No draft to open: an empty name, an id that names no draft folder, a "project.xml" that is
    // missing, empty or no project, or one of the older form that does not read whole. Nothing was
    // written.
    Unreadable,
};

struct STNDraftUpgrade {
    ETNDraftUpgrade outcome = ETNDraftUpgrade::Unreadable;
    // Upgraded: where "project.xml" as it was is kept.
    QString keptDocument;
    // LeftAsItWas for a copy or save that could not be written: why.
    STNWriteFailure failure;
};

// The draft's id becomes the bridge's draft and its default ratio (when given) the bridge's. A
// document converts only tracks in the older form whole (timeline objects of their own and nothing
// but their placeholder clips); a document that names no track objects is not read at all. When
// any document converts, every document is first copied beside itself (upgradeCopyName), then the
// draft is saved with every ratio it listed; a conversion, copy or save that fails leaves every
// file as it was.
STNDraftUpgrade bringDraftUpToDate(CTNEngineManager& bridge, const STNDraftInfo& draft);
