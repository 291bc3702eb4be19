#pragma once

#include "STNDraftInfo.h"

#include <QByteArray>
#include <QMultiMap>
#include <QString>
#include <QStringList>

// What the start window keeps of the draft index, and the folder work of its draft list.

// The drafts by sort time, oldest first; drafts of equal time are all kept.
using TNDraftMap = QMultiMap<qint64, STNDraftInfo>;

// The larger of the modification and the creation time.
qint64 draftSortTime(const STNDraftInfo& draft);

// The index's entries as the drafts and the names (in the entries' order), in place of what they held.
void fillDraftList(const QList<STNDraftInfo>& entries, TNDraftMap* drafts, QStringList* names);

// Copies the folder's entries into the destination (made when missing, one level), subfolders
// alike. False at the first entry that cannot be copied, with the system's words for why (when
// asked); what was copied stays.
bool copyDirectory(const QString& source, const QString& destination, QString* error = nullptr);
// The bytes of the files below the folder.
qint64 folderBytes(const QString& folder);

// The size of the most recently modified "*.xml" file of the folder; 0 when there is none.
qint64 draftDocumentSize(const QString& folder);
