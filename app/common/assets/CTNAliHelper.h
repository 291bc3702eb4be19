#pragma once

#include <QObject>
#include <QString>

// Where the upload client stores a file in object storage. Stateless; any thread.
class CTNAliHelper : public QObject {
    Q_OBJECT

public:
    // "resource_audio", "resource_video", "resource_image", "multi_project" by the file's media
    // type, else "temp".
    static QString getResourceFolderName(const QString& filePath);
};
