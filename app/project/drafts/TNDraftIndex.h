#pragma once

#include "STNDraftInfo.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>

// The texts of the local draft index "draftInfo.json" and of the cloud binding list
// ("/cloudProject/config.json" and the setting "accountList"), both UTF-8 JSON.

// The entries of an index that readers take: objects with a string "id" and "name" and numeric
// "duration" and "modifyTime" (a "modifyTime" below 2000000000 is seconds). Any other object with
// a string "id" is a damaged entry (STNDraftInfo::damagedEntry), and what has none is passed over;
// both are logged. Empty for a text that is no index.
QList<STNDraftInfo> readDraftIndex(const QByteArray& json);
// The same entries of an index already parsed.
QList<STNDraftInfo> readDraftIndex(const QJsonObject& index);
// Whether the text parses as an index: a JSON object (one without "draftInfos" lists nothing).
bool isDraftIndexText(const QByteArray& json);
// The entries of a text that is no index, cut short or damaged in its middle: each object with a
// string "id" that still reads on its own (and holds no object), read as readDraftIndex reads it.
QList<STNDraftInfo> salvageDraftIndex(const QByteArray& json);
// The index with entry in place of the first of the same id, or first of all when none has it;
// an index that does not parse becomes one of entry and what salvageDraftIndex takes of it.
QByteArray draftIndexWith(const QByteArray& json, const STNDraftInfo& entry);

// The whole index of these entries, in their order, as indented JSON.
QByteArray draftIndexText(const QList<STNDraftInfo>& entries);

// Account id -> draft id -> the draft's binding ("id", "name", "cloudProuuid", "cloudProid").
using TNAccountDrafts = QMap<QString, QMap<QString, STNDraftInfo>>;
QByteArray accountListText(const TNAccountDrafts& accounts, QJsonDocument::JsonFormat format);
// False, with the map left empty, for a text that is no account list.
bool readAccountList(const QByteArray& json, TNAccountDrafts* accounts);
