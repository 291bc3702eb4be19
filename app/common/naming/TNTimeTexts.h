#pragma once

#include <QString>

#include <cstdint>

// The clock texts of the material browser and the timeline. Every field has two digits at least.
// "00:MM:SS" below one hour, "HH:MM:SS" from one hour on.
QString formatSecondsHHMMSS(int seconds);
// The whole seconds of a time in microseconds as "HH:MM:SS" (hours may have more digits);
// "00:00:00" for a negative time.
QString formatTimeHHMMSS(std::int64_t microseconds);
