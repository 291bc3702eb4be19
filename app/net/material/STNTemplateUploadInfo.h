#pragma once

#include <QString>

// A template package sent to the material centre with its cover and preview video.
struct STNTemplateUploadInfo {
    QString materialFile;
    QString coverFile;
    QString previewVideoFile;
    QString customDisplayName;
    int materialType = 0;
    int category = 0;
    int kind = 0;
    QString description;
    QString descriptionZhCn;
    int ratioFlag = 0;
    QString intelTags;
};
