#pragma once

#include <QMap>
#include <QString>

// The outcome of one request. It belongs to its CTNHttpTaskParameter; the transport writes it in the
// transport's own thread, and the requester reads it only once the request has been answered.
struct CTNHttpTaskResponse {
    // The reply arrived without a network error (and, for a download, the file is in place).
    bool success = false;
    QString taskId;
    int taskType = 0;
    // The reply's text; empty for a download.
    QString body;
    QString errorText;
    // Values a reply slot copies from the request.
    QMap<QString, QString> extraValues;
};
