#pragma once

#include "STNVideoCreateInfo.h"

#include <cstdint>

#include <QString>

// What a template export hands its upload task with every registration; a server compile sends
// it as the render request once the upload has given the project its cover and compile.xml.
struct STNCompileSettings {
    std::int32_t cloudProjectId = 0;
    std::int32_t resolution = 720;
    std::int32_t isNeedShare = 1;
    std::int32_t videoType = 1;
    QString name;
    QString format;

    // The render request before the upload fills in its urls.
    STNVideoCreateInfo videoCreateInfo() const
    {
        STNVideoCreateInfo info;
        info.projectId = cloudProjectId;
        info.isNeedShare = isNeedShare;
        info.sizeLevel = resolution;
        info.videoType = videoType;
        info.title = name;
        info.extension = format;
        return info;
    }
};
