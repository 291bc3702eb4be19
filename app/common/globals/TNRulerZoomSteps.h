#pragma once

#include <QVector>

// The zoom steps of the clip rulers: after a leading 0, the frames at 30 frames per second between
// two major marks, from 2 hours (216000) down to a third of a second (10).
const QVector<int>& rulerZoomSteps();
