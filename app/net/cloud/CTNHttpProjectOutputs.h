#pragma once

#include "CTNHTTPParameterOutputBase.h"
#include "SProjectInfo.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

namespace HTTP {

// The user's cloud projects, and the modification times of those kept as multi-projects.
class CTNHttpGetCloudTProjectOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    int projectCount = 0;
    QList<SProjectInfo> projectList;
    // Project id to modifyAt (milliseconds), for projects with a multiProjectUrl.
    QMap<QString, qint64> multiProjectModifyTimes;
};

// The project that an update made or changed.
class CTNHttpUpdate3TProjectOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    SProjectInfo project;
};

// Modification times of the projects asked for: id to modifyAt in milliseconds.
class CTNHttpBatchQueryCloudProOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    QMap<QString, qint64> modifyTimes;
};

} // namespace HTTP

Q_DECLARE_METATYPE(HTTP::CTNHttpGetCloudTProjectOutput)
Q_DECLARE_METATYPE(HTTP::CTNHttpUpdate3TProjectOutput)
Q_DECLARE_METATYPE(HTTP::CTNHttpBatchQueryCloudProOutput)
