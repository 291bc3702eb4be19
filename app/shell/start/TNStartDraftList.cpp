/*
 * Sorts the index's entries for the start window and does the folder work of its drafts: copying a
 * folder, adding up its bytes and finding the size of its latest document. The functions share no
 * state; results go back by return value or through the caller's pointers.
 */
#include "TNStartDraftList.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

qint64 draftSortTime(const STNDraftInfo& draft)
{
    return qMax(draft.modifyTime, draft.creatTime);
}

void fillDraftList(const QList<STNDraftInfo>& entries, TNDraftMap* drafts, QStringList* names)
{
    drafts->clear();
    names->clear();
    for (const STNDraftInfo& draft : entries) {
        names->append(draft.name);
        // The map orders by time while the names keep the entries' order, so a position in one
        // does not lead to the same draft in the other.
        drafts->insert(draftSortTime(draft), draft);
    }
}

bool copyDirectory(const QString& source, const QString& destination, QString* error)
{
    QDir target(destination);
    // mkdir makes only the last level, so the parent must exist; a destination already there is
    // filled further.
    if (!target.exists() && !QDir().mkdir(destination)) {
        if (error)
            *error = QStringLiteral("Cannot make the folder %1").arg(QDir::toNativeSeparators(destination));
        return false;
    }
    const QFileInfoList entries
        = QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString copy = target.filePath(entry.fileName());
        if (entry.isDir()) {
            if (!copyDirectory(entry.filePath(), copy, error))
                return false;
            continue;
        }
        QFile file(entry.filePath());
        // QFile::copy does not overwrite: a file of that name in the destination ends the whole
        // copy.
        if (!file.copy(copy)) {
            if (error)
                *error = file.errorString();
            return false;
        }
    }
    return true;
}

qint64 folderBytes(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

qint64 draftDocumentSize(const QString& folder)
{
    const QFileInfoList documents = QDir(folder).entryInfoList({ QStringLiteral("*.xml") }, QDir::Files, QDir::Time);
    return documents.isEmpty() ? 0 : documents.first().size();
}
