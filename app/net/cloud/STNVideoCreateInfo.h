#pragma once

#include <QString>

// A render of a cloud project on the server ("video/create").
struct STNVideoCreateInfo {
    int projectId = 0;
    int isNeedShare = 0;
    int sizeLevel = 0;
    int videoType = 0;
    bool notUpdate = false;
    QString title;
    QString coverUrl;
    QString projectUrl;
    QString extension;
};
