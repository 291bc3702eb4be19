#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

// The ticks of template mode's ruler: a labelled tick every tickSpacing pixels and nine plain ones
// between, labelled by the frames or seconds one labelled tick spans (30 frames a second).

struct STNRulerTick {
    int x = 0;
    QString label;
    bool labelled = false;
};

// "00:mm:ss" below an hour, "hh:mm:ss" from one hour on.
QString TNFormatRulerSeconds(std::int64_t seconds);
// The label of labelled tick k.
QString TNRulerTickLabel(int labelMode, int labelFrameStep, std::int64_t k);
// A spacing of 0 or less counts as 100.
QVector<STNRulerTick> TNRulerTicks(std::int64_t rulerWidth, int tickSpacing, int labelMode, int labelFrameStep);
