#pragma once

#include <Qt>

// What a draft row of the start window's list holds, by data role.
enum TNDraftRole {
    kNameRole = Qt::UserRole,
    kModifyTimeRole,
    kDurationRole,
    kIdRole,
    kDefaultRatioRole,
    kSupportRatioRole,
    kCloudUuidRole,
    kCloudIdRole,
    // True for a draft whose index entry cannot be read.
    kDamagedRole,
};
