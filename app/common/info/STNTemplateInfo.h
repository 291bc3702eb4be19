#pragma once

#include "STNInterflowItems.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct STNTranslationInfo {
    QString originalText;
    QString targetLanguage;
    QString targetText;
};

// The description of one template, the "info.json" of its package. Plain value.
struct STNTemplateInfo {
    QString cover;
    QString previewVideo;
    // Dotted: the oldest SDK that reads the template, and the one it was made for.
    QString minSdkVersion = QStringLiteral("2.19.0");
    QString sdkVersion = QStringLiteral("3.3.0");
    QString name;
    QStringList supportedAspectRatio;
    QString defaultAspectRatio;
    QList<STNTranslationInfo> translation;
    QString uuid;
    std::int32_t version = 1;
    std::int32_t innerAssetTotalCount = 0;
    std::int32_t footageCount = 0;
    // Microseconds.
    std::int64_t duration = 0;
    QString creator;
    QString description;
};

// The description a template or project takes through the cloud: that of the template and, per
// aspect ratio, its inner asset packages and its footage slots.
struct STNInterflowInfo : STNTemplateInfo {
    QList<STNInnerAssetGroup> innerAssets;
    QList<STNFootageGroup> footageInfos;
};
