#include "TNStartDraftList.h"

#include <QDir>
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
        drafts->insert(draftSortTime(draft), draft);
    }
}

bool copyDirectory(const QString& source, const QString& destination)
{
    QDir target(destination);
    if (!target.exists() && !QDir().mkdir(destination))
        return false;
    const QFileInfoList entries
        = QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString copy = target.filePath(entry.fileName());
        const bool copied = entry.isDir() ? copyDirectory(entry.filePath(), copy) : QFile::copy(entry.filePath(), copy);
        if (!copied)
            return false;
    }
    return true;
}

qint64 draftDocumentSize(const QString& folder)
{
    const QFileInfoList documents = QDir(folder).entryInfoList({ QStringLiteral("*.xml") }, QDir::Files, QDir::Time);
    return documents.isEmpty() ? 0 : documents.first().size();
}
