#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>

// One local draft as the draft index lists it. Plain value.
struct STNDraftInfo {
    // The draft folder's name under the drafts root.
    QString id;
    QString name;
    // Microseconds.
    std::int64_t duration = 0;
    // Milliseconds since the epoch; 0 when unknown.
    std::int64_t creatTime = 0;
    std::int64_t modifyTime = 0;
    QString defaultRatio;
    // Ratio names joined by "|".
    QString supportRatio;
    QString cloudProuuid;
    QString cloudProid;
    // The entry as the index held it when it could not be read whole (its id, and its name when
    // that is a text, are read): the draft is listed as damaged, and the entry is written back
    // unchanged. Empty for an entry that reads whole.
    QJsonObject damagedEntry;
};
