#pragma once

#include <QObject>
#include <QString>

// A file's type number and MIME type by its extension; -1 and no MIME type for an extension that
// the table does not know.
struct STNMediaFileType {
    qint32 fileType = -1;
    QString mimeType;
};

// Tells audio, video, images and documents apart by the file name's extension alone, through one
// fixed process-wide table that is filled once, on the first lookup. Any thread.
class CTNMediaTypeUtils : public QObject {
    Q_OBJECT

public:
    // The row of the upper-cased text after the last "." of the path's last component.
    static STNMediaFileType getFileType(const QString& path);

    // Types 1 to 7 and 11 to 13.
    static bool isAudioFileType(const QString& path);
    // Types 21 to 26.
    static bool isVideoFileType(const QString& path);
    // Types 31 to 35.
    static bool isImageFileType(const QString& path);
    // Types 44 and 45.
    static bool isDocumentFileType(const QString& path);
};
