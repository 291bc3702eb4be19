#pragma once

#include <QString>

// One page of the account's cloud projects ("project/list").
struct STNCloudProjectQuery {
    // Sent only when not empty.
    QString sdkVersion;
    int sort = 2;
    int page = 0;
    int pageSize = 15;
    int types = 7;
};
