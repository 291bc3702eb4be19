#pragma once

#include "CTNHTTPParameterOutputBase.h"
#include "SResourceInfo.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

namespace HTTP {

// A project's resources, each with its local files in `folder` + "resource/<id>/".
class CTNHttpGetResourceOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    // A reply with a "resourceList" array replaces the list; both maps receive every resource by
    // its url, a later one of the same url replacing the earlier.
    QList<SResourceInfo> resourceList;
    QMap<QString, SResourceInfo> resourceMap;
    QMap<QString, SResourceInfo> resourceUrlMap;
    int resourceCount = 0;
    // The local cloud cache folder (ending in "/"); set before parse.
    QString folder;
};

// One resource by its id; no local paths.
class CTNHttpGetResourceByIDOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    SResourceInfo resource;
};

// A reverse: either the job that makes the reversed resource (jobId) or, once made, the reversed
// resource itself, with its files in `folder` + "resource/reverse/".
class CTNHttpGetResourceReverseOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    QString jobId;
    SResourceInfo resource;
    QString folder;
};

// A registered resource and the job that processes it.
class CTNHttpCreateResourceOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    QString resourceId;
    QString jobId;
};

} // namespace HTTP

Q_DECLARE_METATYPE(HTTP::CTNHttpGetResourceOutput)
Q_DECLARE_METATYPE(HTTP::CTNHttpGetResourceReverseOutput)
