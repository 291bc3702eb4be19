#pragma once

#include <QString>

// A material's length as its tile shows it: "00:mm:ss" below one hour, else "hh:mm:ss", each part
// two digits; a negative length reads as 0.
QString formatDuration(int seconds);
