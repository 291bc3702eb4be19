#pragma once

#include <benchmark/benchmark.h>

#include <string>

// The figures that the rows of one run leave for a later row to compare, so that a ratio of our
// code to a peer is printed from the same run. Rows run one after another on the main thread.

// Keeps the figure under the name, replacing an earlier one.
void benchRecordFigure(const std::string& name, double value);
// Sets the counter to numerator / denominator when both figures were recorded in this run.
void benchReportRatio(
    benchmark::State& state, const std::string& counter, const std::string& numerator, const std::string& denominator);

// Wall and processor time of this process and of its waited-for children since it was made: the
// processor seconds per wall second are the cores a row kept busy.
class CBenchClock {
public:
    CBenchClock();
    double wallSeconds() const;
    // User and system time of every thread of the process and of the children it waited for.
    double cpuSeconds() const;
    double busyCores() const;

private:
    double m_wallStart;
    double m_cpuStart;
};

// Milliseconds per iteration ("ms") and busy cores ("busy") since the clock started; the rate per
// second kept under the figure's name for a later ratio.
void benchFinishFrameRow(benchmark::State& state, const CBenchClock& clock, const std::string& figure);
