#pragma once

#include <QMetaType>
#include <QString>

// The addresses and names of one material, as the material lookup by id gives them. Plain value.
struct STNMaterialUrlInfo {
    QString id;
    QString packageUrl;
    QString coverUrl;
    QString customDisplayName;
    QString displayName;
    int kind = -1;
    int type = -1;
    int category = -1;
    QString displayNameZhCn;
    QString previewVideoUrl;
};

Q_DECLARE_METATYPE(STNMaterialUrlInfo)
