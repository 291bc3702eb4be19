#pragma once

#include "STNDraftInfo.h"
#include "STNFootageResInfo.h"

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

// The draft's id becomes the bridge's draft and its default ratio (when given) the bridge's. Every
// further ratio document whose objects move is kept as that ratio's document in the bridge; when
// "project.xml" changes the draft is saved. False for an empty name, an id that names no draft
// folder, a missing "project.xml", a document that does not read whole (nothing is then written)
// and when the upgrade or the save fails.
bool bringDraftUpToDate(CTNEngineManager& bridge, const STNDraftInfo& draft);
