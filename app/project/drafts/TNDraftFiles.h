#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class CVxSaveFile;
class QDateTime;
class CVxString;
struct STNWriteFailure;

// The files of a draft: where they are and how they are written. Every file goes through a save
// file, so that a failed write leaves the file that was there as it was.

// An upper-case UUID without braces: the only form of a draft folder's name.
bool isDraftId(const QString& draftId);
QString newDraftId();
// The drafts root + "/" + the id; empty for an id that is not a draft id.
QString draftFolder(const QString& draftId);
// One of the nine aspect-ratio names ("16v9", "9v16", ...).
bool isAspectRatioName(const QString& name);
// "/project.xml" for "16v9" (and for an empty name), else "/project_<name>.xml".
QString ratioDocumentName(const QString& ratioName);
// Whether a file name (without folder) is one of a draft's documents: "project.xml", or
// "project_<name>.xml" for one of the nine names.
bool isDraftDocumentName(const QString& fileName);

// What a copy of a draft document kept before an upgrade rewrites it is called, beside it:
// "<document>.before-upgrade-<time>", the local time as "yyyyMMdd-hhmmss". Never a document's name,
// nor a save file's.
QString upgradeCopyName(const QString& documentName, const QDateTime& time);
bool isUpgradeCopyName(const QString& fileName);

// Paths and the bytes that go into them.
using TNDraftFileList = QList<QPair<QString, QByteArray>>;

// Writes every file beside its target first, into a save file "<target>.tarnelo-save-<six letters>",
// and replaces the targets only when all of them were written whole, in list order; makes the
// folders that are missing. False when a file cannot be opened or written (every target is then as
// it was), or when a replacement fails (the files before it are then replaced); failure, when
// given, then says why.
bool writeDraftFiles(const TNDraftFileList& files, STNWriteFailure* failure = nullptr);
bool writeDraftFile(const QString& path, const QByteArray& bytes);

// Removes from the folder what writes killed before their commit left there: the save files beside
// the files that isTarget names (by file name alone), named as writeDraftFiles names them. Every
// other file stays, whatever its content: a user's "project.xml.backup" as much as a file that an
// earlier version of the program left as "project.xml.<six letters>", which cannot be told from a
// user's copy. Call it holding the lock of every write into the folder, so that no save file of a
// write that runs is taken for a leftover.
void removeSaveLeftovers(const QString& folder, const std::function<bool(const QString& fileName)>& isTarget);

// How writeDraftFile makes its save files: tests hand over one that fails. Null gives plain save
// files again. Set while no save runs.
using TNSaveFileMaker = std::unique_ptr<CVxSaveFile> (*)(const CVxString& path);
void setSaveFileMaker(TNSaveFileMaker maker);
