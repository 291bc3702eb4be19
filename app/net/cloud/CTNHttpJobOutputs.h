#pragma once

#include "CTNHTTPParameterOutputBase.h"

#include <QMetaType>
#include <QString>

namespace HTTP {

// The progress and state of a server job (a render, a reverse, a speech recognition).
class CTNHttpJobProgressOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    // As the server sends it (not scaled).
    qint64 createdAt = 0;
    qint64 jobId = 0;
    qint64 jobType = 1;
    double progress = 1.0;
    int projectId = 0;
    QString recognitionResultUrl;
    int status = 2;
    QString title;
    QString videoUrl;
};

// The job of a server render.
class CTNHttpVideoCreateOnServerOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    QString jobId;
};

} // namespace HTTP

Q_DECLARE_METATYPE(HTTP::CTNHttpJobProgressOutput)
