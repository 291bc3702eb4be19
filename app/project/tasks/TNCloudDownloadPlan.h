#pragma once

#include "SProjectInfo.h"
#include "SResourceInfo.h"
#include "STNMaterialUrlInfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Which files of a cloud project a download fetches and where each goes, read from the project's
// downloaded info file. A value of a reply becomes part of a local path only when it is UUID-shaped
// (the project's folders) or one entry name (url file names, asset types); a file for which that
// fails is logged and left out, so that nothing outside the drafts root is ever written. Any
// thread.

// A UUID of 36 characters without braces, in either case.
bool isCloudProjectId(const QString& id);
// <drafts>/cloudProject/<account>/<uuid, or draftUuid for a save-as>/, by the url's suffix
// "info.json" or "<uuid>.project"; empty when the ids, the account or the url's name are unsafe.
QString cloudProjectFilePath(const SProjectInfo& info, const QString& url);
// The draft folder's file of the url (in subFolder when given; an image as "cover.jpg" with
// isCover); empty when the draft id, the sub-folder or the url's name are unsafe.
QString cloudDraftFilePath(const SProjectInfo& info, const QString& url, const QString& subFolder, bool isCover);

// Download url -> local path.
using TNCloudFileMap = QMap<QString, QString>;

// The footage of the info file's groups of known aspect ratios becomes the record's footage, each
// with its local path, and its files go into the map: a footage listed as a resource is fetched
// by the resource's playlist url. False, leaving the record's footage, when the file lists none.
bool collectFootageFiles(
    SProjectInfo& info, const QString& jsonPath, const QMap<QString, SResourceInfo>& resources, TNCloudFileMap& files);
// The inner-asset groups of known aspect ratios; false when the file cannot be read.
bool readInnerAssetGroups(const QString& jsonPath, QList<STNInnerAssetGroup>& groups);
QStringList innerAssetIds(const QList<STNInnerAssetGroup>& groups);
// The groups become the record's inner assets; an asset the material answer names takes its
// package url, name and kind, and its package goes into the map (into the asset type's folder).
void collectInnerAssetFiles(SProjectInfo& info, QList<STNInnerAssetGroup> groups,
    const QMap<QString, STNMaterialUrlInfo>& materials, TNCloudFileMap& files);
// "supportedAspectRatio" less the unknown names, and "defaultAspectRatio" ("16v9" when unknown).
void readAspectRatios(SProjectInfo& info, const QString& jsonPath);
