#include "TNInfoFiles_p.h"

#include "CVxMessageLogger.h"
#include "CVxSaveFile.h"
#include "TNOutsideJson.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

std::optional<QJsonObject> readInfoFile(const QString& path, const char* reader, EMissingFileRecord missing)
{
    if (!QFile::exists(path)) {
        if (missing == EMissingFileRecord::WithPath)
            CVxMessageLogger().error("%s file[%s] not exists!", reader, path.toUtf8().constData());
        else
            CVxMessageLogger().error("%s::strFilePath file not exists!", reader);
        return std::nullopt;
    }
    QFile file(path);
    // Bytes as they are: JSON takes any line ends, and a reader must see what a writer would keep.
    if (!file.open(QIODevice::ReadOnly)) {
        CVxMessageLogger().error("%s::open file failed!", reader);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        CVxMessageLogger().error("%s file is empty!", reader);
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = readOutsideJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        CVxMessageLogger().error("%s json error:[%s]", reader, error.errorString().toUtf8().constData());
        return std::nullopt;
    }
    // A writer would put an object in place of whatever else the file holds.
    if (!document.isObject()) {
        CVxMessageLogger().error("%s json error:[not an object]", reader);
        return std::nullopt;
    }
    return document.object();
}

bool saveInfoFile(const QString& path, const QJsonObject& object)
{
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    CVxSaveFile file(CVxString::fromQString(path));
    if (!file.open(CVxIODevice::WriteOnly))
        return false;
    // A save file that goes uncommitted removes what it wrote.
    const bool written = file.write(bytes.constData(), bytes.size()) == bytes.size();
    return written && file.commit();
}
