#pragma once

#include <QString>

#include <cstdint>

// A draft's length as its tile shows it: "hh:mm:ss", "mm:ss" or "00:ss" by which parts are not
// zero, whole days dropped; seconds to the hundredth ("0.48s") below one second.
QString formatDuration(std::int64_t milliseconds);
