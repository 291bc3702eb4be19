/*
 * Stores, removes and lists the records of unfinished export files as JSON, one record to a file.
 * The record's file name is computed from the part file's path, so writing and dropping find the
 * same file without an index, and writing again for a path replaces its record. Listing recomputes
 * that name to recognise the records.
 */
#include "TNExportPartRecords_p.h"

#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

QString recordFolder()
{
    return CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/unfinishedExports");
}

QString recordFileOf(const QString& path)
{
    // The hash turns a path of any length, slashes included, into 40 hex digits that fit a file
    // name.
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return recordFolder() + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".json");
}

} // namespace

bool writeExportPartRecord(const STNExportPartRecord& record)
{
    // The result needs no check: without the folder, opening the file below fails and is logged.
    QDir().mkpath(recordFolder());
    QJsonObject json;
    json.insert(QStringLiteral("path"), record.path);
    // As text: a JSON number does not hold 64 bits.
    json.insert(QStringLiteral("device"), QString::number(record.device));
    json.insert(QStringLiteral("inode"), QString::number(record.inode));
    json.insert(QStringLiteral("made"), QString::number(record.madeMs));
    QSaveFile file(recordFileOf(record.path));
    // QSaveFile writes to a temporary file and renames it on commit, so a program killed midway
    // leaves no half-written record under the final name.
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(json).toJson()) >= 0 && file.commit())
        return true;
    CVxMessageLogger().error("cannot record the export's file %s: %s", record.path.toUtf8().constData(),
        file.errorString().toUtf8().constData());
    return false;
}

void dropExportPartRecord(const QString& path)
{
    // Dropping a path that has no record changes nothing.
    QFile::remove(recordFileOf(path));
}

QList<STNExportPartRecord> exportPartRecords()
{
    QList<STNExportPartRecord> records;
    const QDir folder(recordFolder());
    for (const QString& name : folder.entryList({ QStringLiteral("*.json") }, QDir::Files)) {
        QFile file(folder.filePath(name));
        // An unreadable file or invalid JSON becomes an empty object, whose empty path fails the
        // test below.
        const QJsonObject json
            = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        STNExportPartRecord record;
        record.path = json.value(QStringLiteral("path")).toString();
        bool device = false;
        bool inode = false;
        bool made = false;
        // The flags tell a missing or malformed number from a genuine 0, since the conversion
        // returns 0 for both.
        record.device = json.value(QStringLiteral("device")).toString().toULongLong(&device);
        record.inode = json.value(QStringLiteral("inode")).toString().toULongLong(&inode);
        record.madeMs = json.value(QStringLiteral("made")).toString().toLongLong(&made);
        // Only a record that names its file under that file's own hash is one of ours.
        if (!record.path.isEmpty() && device && inode && made && recordFileOf(record.path) == file.fileName())
            records.append(record);
    }
    return records;
}
