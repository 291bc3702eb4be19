/*
 * Keeps named figures in one map for the life of the process and measures the wall and processor
 * time they are made from. A clock stores both readings when it is made, and each query subtracts
 * them from fresh ones, so it can be read repeatedly while it runs. A ratio needs both of its rows
 * to have run before it.
 */
#include "VxBenchFigures.h"

#include <sys/resource.h>

#include <chrono>
#include <map>

namespace {

std::map<std::string, double>& figures()
{
    static std::map<std::string, double> recorded;
    return recorded;
}

double steadySeconds()
{
    // The steady clock does not jump when the system time is set.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double usageSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double processorSeconds()
{
    // The kernel adds a child's time only once it has been waited for; one still running counts
    // nothing.
    return usageSeconds(RUSAGE_SELF) + usageSeconds(RUSAGE_CHILDREN);
}

} // namespace

void benchRecordFigure(const std::string& name, double value)
{
    figures()[name] = value;
}

void benchFinishFrameRow(benchmark::State& state, const CBenchClock& clock, const std::string& figure)
{
    // 50 iterations in 2 s give 40 ms each and a recorded rate of 25 per second.
    const double ms = clock.wallSeconds() * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["busy"] = clock.busyCores();
    benchRecordFigure(figure, 1000.0 / ms);
}

void benchReportRatio(
    benchmark::State& state, const std::string& counter, const std::string& numerator, const std::string& denominator)
{
    const auto top = figures().find(numerator);
    const auto bottom = figures().find(denominator);
    // A run filtered down to some of the rows may lack a figure; the counter is then left out.
    if (top == figures().end() || bottom == figures().end() || bottom->second == 0.0)
        return;
    state.counters[counter] = top->second / bottom->second;
}

CBenchClock::CBenchClock()
    : m_wallStart(steadySeconds())
    , m_cpuStart(processorSeconds())
{
}

double CBenchClock::wallSeconds() const
{
    return steadySeconds() - m_wallStart;
}

double CBenchClock::cpuSeconds() const
{
    return processorSeconds() - m_cpuStart;
}

double CBenchClock::busyCores() const
{
    const double wall = wallSeconds();
    // 6 processor seconds within 2 s of wall time are 3 busy cores.
    return wall > 0.0 ? cpuSeconds() / wall : 0.0;
}
