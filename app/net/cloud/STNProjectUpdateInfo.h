#pragma once

#include <QString>

// A cloud project made or changed from uploaded files ("project/update"): the public addresses of
// its package and its info file, the id of the upload task it comes from, and the server's id of
// the project (empty for a new one).
struct STNProjectUpdateInfo {
    QString multiProjectUrl;
    QString infoUrl;
    QString taskId;
    QString projectId;
    QString resolvingPower;
};
