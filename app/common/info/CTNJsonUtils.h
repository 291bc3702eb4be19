#pragma once

#include "STNTemplateInfo.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// The "info.json" files of templates and projects: the template's description in its three key
// sets, the interflow form that adds the inner assets and footage slots per aspect ratio, and the
// readers and rewriters of single members. Stateless; any thread (the callers handle each file
// from one task).
//
// Every writer replaces its file in one rename, so a failed write keeps the previous file; every
// failure is logged as an SDK error record and answered false. The readers empty their outputs
// first, so a failure leaves them empty.
//
// Topics: CTNJsonUtils.cpp (the template description and the single members),
// CTNJsonUtils_interflow.cpp (the interflow form).
class CTNJsonUtils : public QObject {
    Q_OBJECT

public:
    // The full form (15 members) or the simple form (9: no preview video, versions, uuid or inner
    // asset count).
    static QJsonObject makeInfoJsonObject(const STNTemplateInfo& info, bool simple);
    // The full form into innerAssetPath + "/info.json" and, when outputPath is another folder, the
    // simple form into outputPath + "/info.json". The output folder is made when missing; a record
    // without uuid is refused before anything is written.
    static bool buildAssetPackageInfoJson(
        const QString& innerAssetPath, const QString& outputPath, const STNTemplateInfo& info);
    // The form of a downloaded template (13 members: the full form less preview video and SDK
    // version) into the file.
    static bool makeInfoJson(const QString& filePath, const STNTemplateInfo& info);
    // One top-level member of a JSON file as text (empty when it is no string).
    static bool getSpecifiedValueByKey(const QString& filePath, const QString& key, QString& value);
    // The file's "cover" replaced, every other member kept.
    static bool updateCoverImagPathForInfoJson(const QString& filePath, const QString& coverPath);

    // The interflow form: the downloaded template's members less the uuid, and the non-empty
    // groups of inner assets ("innerAssets") and footage slots ("footageInfos"). The record needs
    // a uuid and at least one group.
    static QJsonObject makeInterflowInfoJson(const STNInterflowInfo& info);
    static bool buildInterflowInfoJson(const QString& outputPath, const STNInterflowInfo& info);
    // The inner-asset groups of an interflow file; true also when it lists none.
    static bool getAssetInfo(const QString& filePath, QList<STNInnerAssetGroup>& groups);
    static bool getPackageInfoFromInterflowJson(const QString& jsonPath, QList<STNInnerAssetGroup>& groups);
    // The footage groups; false when the file lists none.
    static bool getFootageInfoFromInterflowJson(const QString& filePath, QList<STNFootageGroup>& groups);
    // Sets "url" and "resourceId" of each slot listed as aspect ratio + "|" + id, from the value
    // url + "|" + resource id; other slots and members stay.
    static bool updateFootagePathForInfoJson(const QString& filePath, const QMap<QString, QString>& urls);
};
