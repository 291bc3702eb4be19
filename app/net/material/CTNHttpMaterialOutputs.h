#pragma once

#include "CTNHTTPParameterOutputBase.h"
#include "STNEffectInfo.h"
#include "STNMaterialUrlInfo.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace HTTP {

// One page of a material list: the total and the listed materials, each with the local paths of
// its cover, package, preview video and creator icon below `folder`.
class CTNHTTPGetEffectInfoOutput : public CTNHTTPParameterOutputBase {
public:
    // Fails also when the payload is not an object; a page without "elements" lists nothing.
    // Materials are appended to effectList.
    bool parse(const QString& body) override;
    // One material from one "elements" entry.
    STNEffectInfo parseEffectInfo(const QJsonObject& entry) const;

    QList<STNEffectInfo> effectList;
    // The local cache folder of the list's material type (ending in "/"); set before parse.
    QString folder;
    int total = 0;
    // The "authed" value of the list request (0 lists all materials); set before parse.
    int requestAuthed = 0;
};

// The package address of one material.
class CTNHTTPGetAssetbagUrlOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    QString packageUrl;
};

// Materials by id. A reply with an "elements" array replaces the map; one without keeps it.
class CTNHttpGetMaterialUrlOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    QMap<QString, STNMaterialUrlInfo> materialMap;
};

} // namespace HTTP
