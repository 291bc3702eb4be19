#pragma once

#include <QMetaType>
#include <QString>

// One listed material of the material centre (an effect, caption, sticker, transition or
// template), with the local paths where its files are kept. Plain value; registered with Qt's
// meta-type system, so that lists of it travel in queued signals.
struct STNEffectInfo {
    QString id;
    QString materialId;
    int version = -1;
    int downloadAmount = 1;
    int clickAmount = 1;
    QString minAppVersion;
    QString displayName;
    QString displayNameZhCn;
    QString customDisplayName;
    QString description;
    QString descriptionZhCn;
    QString coverUrl;
    QString previewVideoUrl;
    int type = -1;
    int category = -1;
    int kind = -1;
    int rate = -1;
    int supportedAspectRatio = -1;
    int ratioFlag = -1;
    int costQuota = -1;
    QString packageUrl;
    qint64 packageSize = -1;
    bool authed = false;
    bool privateState = false;
    // Listed by the request for all materials (requestAuthed 0).
    bool publicListed = false;
    int sizeLevel = -1;
    int defaultAspectRatio = -1;
    int shotNumber = 1;
    QString nickname;
    QString iconUrl;
    qint64 duration = 0;
    int likeNum = 0;
    int useNum = 0;
    int isPostPackage = 0;
    // The "authed" value of the request that listed it.
    int requestAuthed = 0;
    // Where its files go; empty when the reply gave no usable name for one.
    QString coverPath;
    QString packagePath;
    QString previewVideoPath;
    QString iconPath;
};

Q_DECLARE_METATYPE(STNEffectInfo)
