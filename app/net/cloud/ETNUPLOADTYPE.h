#pragma once

#include <QMetaType>

// The kind of a polled server job; every receiver of the job progress keeps only its own kind.
enum ETNUPLOADTYPE : qint32 {
    UPLOADTYPE_RESOURCE = 0,
    UPLOADTYPE_VIDEO_CREATE = 1,
    UPLOADTYPE_CLOUD_PROJECT = 2,
    UPLOADTYPE_REVERSE = 3,
};

Q_DECLARE_METATYPE(ETNUPLOADTYPE)
