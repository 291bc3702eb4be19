#pragma once

#include <QString>

// One page of the cloud resources of a project (an empty id: of the account).
struct STNResourceListQuery {
    QString projectId;
    int page = 0;
    int pageSize = 20;
    // 0: the user's own resources, 1: the public ones.
    quint8 isPublic = 0;
};
