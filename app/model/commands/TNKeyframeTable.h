#pragma once

#include "SVxAppFxParamDef.h"

#include <QMap>
#include <QString>

#include <cstdint>

// The keyframes of one timeline item grouped by time (microseconds from the item's start): the
// value of each keyframed parameter at that time, by the parameter's display name.
using TNKeyframeTable = QMap<std::int64_t, QMap<QString, SVxFxParamVal>>;
