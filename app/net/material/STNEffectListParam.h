#pragma once

#include <QString>

// One page request of a material list. The service fills the run's identification and signs it.
struct STNEffectListParam {
    int pageNum = 1;
    int pageSize = 1;
    int type = 1;
    // -1: not sent.
    int category = -1;
    int kind = -1;
    int ratioFlag = -1;
    int ratio = -1;
    // Sent only when not empty, and then with the SDK version.
    QString keyword;
    QString sdkVersion;
    // Comes back with the page.
    QString taskId;
};
