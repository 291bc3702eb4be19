#pragma once

#include <QMetaType>
#include <QString>

// The server-render request of the export dialog.
struct SExportInfo {
    QString name;
    // The short side of the chosen resolution: 480, 720, 1080, 1440 or 2160.
    int resolution = 720;
    // "mp4" or "mov".
    QString format;
};

Q_DECLARE_METATYPE(SExportInfo)
