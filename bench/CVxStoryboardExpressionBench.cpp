// Storyboard values read once per frame over many frames: typical "expr:" expressions beside the
// same formulas written as plain C++ over doubles, and a keyframed parameter's getter beside a
// std::map lookup with a linear interpolation over the same keys.
#include "CVxStoryboardExpression.h"
#include "CVxStoryboardParamRegistry.h"
#include "VxBenchFigures.h"
#include "VxStoryboardEffectElementReader.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kFrames = 1000;
constexpr double kFrameMilliseconds = 40;

// The generator and the walk of "wiggle" and "random" as a plain program would write them.
struct SPlainGenerator {
    std::int64_t state = 1;
    double next()
    {
        state = state * 16807 % 2147483647;
        return double(float(double(state - 1) / 2147483645.0));
    }
};

struct SPlainWiggle {
    SPlainGenerator generator;
    std::int64_t segment = -2;
    double start = 0;
    double end = 0;
    double at(double t, double frequency, double amplitude)
    {
        const double r1 = generator.next();
        const double r2 = generator.next();
        const double length = 1000 / frequency;
        const auto k = std::int64_t(t / length);
        if (k == segment + 1) {
            start = end;
            end = (2 * r1 - 1) * amplitude;
        } else if (k != segment) {
            start = (2 * r1 - 1) * amplitude;
            end = (2 * r2 - 1) * amplitude;
        }
        segment = k;
        return double(float((t - double(k) * length) / length * (end - start) + start));
    }
};

struct SPlainStableRandom {
    SPlainGenerator generator;
    double last = -1;
    double at(double min, double max)
    {
        if (last < 0)
            last = generator.next();
        return double(float((max - min) * last + min));
    }
};

struct SPlainFormulas {
    SPlainWiggle wiggle;
    SPlainStableRandom random;
    double tint[4] = { 1, 0.5, 0.25, 1 };
    double fade = 0.75;

    double sine(double t) { return 50 + 40 * std::sin(t * 0.00628); }
    double wiggled(double t) { return wiggle.at(t, 2, 30) + 100; }
    double randomised(double) { return random.at(10, 20); }
    double tinted(double)
    {
        double sum = 0;
        for (const double component : tint)
            sum += component * fade;
        return sum;
    }
};

struct SExpressionCase {
    const char* name;
    const char* text;
    int flags;
    bool colour;
    double (SPlainFormulas::*plain)(double);
};

// A parameter's wiggle draws at every frame; a key's random keeps its first value.
const SExpressionCase kCases[] = {
    { "Sine", "50 + 40 * sin(TIME * 0.00628)", 0, false, &SPlainFormulas::sine },
    { "Wiggle", "wiggle(2, 30) + 100", 0, false, &SPlainFormulas::wiggled },
    { "StableRandom", "random(10, 20)", CVxStoryboardExpression::StableRandom, false, &SPlainFormulas::randomised },
    { "ScaledColour", "tint * fade", 0, true, &SPlainFormulas::tinted },
};

// A row's processor time per item (steal from other guests is not counted), kept under figure.
// The peer's row runs second and prints the ratio of ours to it, so that the figure the target
// names comes from one run.
void finishRow(
    benchmark::State& state, const CBenchClock& clock, std::int64_t itemsPerIteration, const std::string& figure)
{
    const std::int64_t items = state.iterations() * itemsPerIteration;
    state.SetItemsProcessed(items);
    benchRecordFigure(figure, clock.cpuSeconds() / double(items));
}

void finishPeerRow(benchmark::State& state, const CBenchClock& clock, std::int64_t itemsPerIteration,
    const std::string& ours, const std::string& peer)
{
    finishRow(state, clock, itemsPerIteration, peer);
    benchReportRatio(state, "vx/cpp", ours, peer);
}

class CExpressionFrames {
public:
    CExpressionFrames()
    {
        m_named[CVxByteArray("tint")] = CVxVariant(SVxColor { 1, 0.5f, 0.25f, 1 });
        m_named[CVxByteArray("fade")] = CVxVariant(0.75);
    }
    // Every expression is read as its parameter set reads it: TIME set, the value taken as a number
    // or, for a colour parameter, as its components.
    double evaluate(CVxStoryboardExpression& expression, bool colour, double time)
    {
        SetExpressionBuiltinVar(m_builtins, VxExprVarTime, time);
        const SVxExprEvalContext context { &m_builtins, &m_named };
        if (!colour)
            return expression.EvaluateNumber(context);
        const SVxColor c = expression.EvaluateColor(context);
        return double(c.red) + c.green + c.blue + c.alpha;
    }

private:
    VxExprBuiltinVars m_builtins;
    VxExprNamedVars m_named;
};

void expressionsVx(benchmark::State& state, std::vector<const SExpressionCase*> cases, std::string row)
{
    CExpressionFrames frames;
    std::vector<std::unique_ptr<CVxStoryboardExpression>> expressions;
    for (const SExpressionCase* c : cases)
        expressions.push_back(CVxStoryboardExpression::Create(CVxByteArray(c->text), c->flags));
    const CBenchClock clock;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (std::size_t i = 0; i < cases.size(); ++i) {
                benchmark::DoNotOptimize(
                    frames.evaluate(*expressions[i], cases[i]->colour, frame * kFrameMilliseconds));
            }
        }
    }
    finishRow(state, clock, kFrames * std::int64_t(cases.size()), row + "/Vx");
}

void expressionsCpp(benchmark::State& state, std::vector<const SExpressionCase*> cases, std::string row)
{
    SPlainFormulas formulas;
    const CBenchClock clock;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            double time = frame * kFrameMilliseconds;
            benchmark::DoNotOptimize(time);
            for (const SExpressionCase* c : cases)
                benchmark::DoNotOptimize((formulas.*(c->plain))(time));
        }
    }
    finishPeerRow(state, clock, kFrames * std::int64_t(cases.size()), row + "/Vx", row + "/Cpp");
}

// The colour row's formula reading its two variables from the same map as the expression does: what
// is left between this and the expression is the tree.
void scaledColourFromMap(benchmark::State& state)
{
    VxExprNamedVars named;
    named[CVxByteArray("tint")] = CVxVariant(SVxColor { 1, 0.5f, 0.25f, 1 });
    named[CVxByteArray("fade")] = CVxVariant(0.75);
    const CVxByteArray tint("tint");
    const CVxByteArray fade("fade");
    const CBenchClock clock;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const VxExprNamedVars* map = &named;
            benchmark::DoNotOptimize(map);
            const SVxColor c = map->find(tint)->second.toColor();
            const double f = map->find(fade)->second.toDouble();
            benchmark::DoNotOptimize(
                double(c.red) * f + double(c.green) * f + double(c.blue) * f + double(c.alpha) * f);
        }
    }
    const std::string row = "ScaledColour";
    finishPeerRow(state, clock, kFrames, row + "/Vx", row + "/CppFromMap");
}

// Eight keys of a linear animation, read across and past them.
const double kKeyTimes[] = { 0, 1500, 3000, 7000, 12000, 20000, 26000, 36000 };
const double kKeyValues[] = { 0, 120, -40, 300, 80, 80, 500, -200 };

void keyframesVx(benchmark::State& state)
{
    CVxStoryboardParamRegistry registry(false);
    std::string document = "<effect name=\"transform\"><animation paramName=\"transX\">";
    for (int i = 0; i < 8; ++i) {
        document += "<key time=\"" + std::to_string(int(kKeyTimes[i])) + "\" value=\"" + std::to_string(kKeyValues[i])
            + "\"/>";
    }
    document += "</animation></effect>";
    CVxStoryboardParamSet set(&registry);
    CVxXmlStreamReader reader { CVxString(document.c_str()) };
    while (reader.readNext() != CVxXmlStreamReader::StartElement && !reader.atEnd()) { }
    ParseStoryboardEffectElement(&set, reader, 40000);
    const CVxString name("transX");
    const CBenchClock clock;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame)
            benchmark::DoNotOptimize(set.GetFloat(name, frame * kFrameMilliseconds, nullptr));
    }
    finishRow(state, clock, kFrames, "Keyframed/Vx");
}

void keyframesCpp(benchmark::State& state)
{
    std::map<double, double> keys;
    for (int i = 0; i < 8; ++i)
        keys.emplace(kKeyTimes[i], kKeyValues[i]);
    const auto at = [&keys](double time) {
        const auto next = keys.lower_bound(time);
        if (next == keys.begin())
            return next->second;
        if (next == keys.end())
            return std::prev(next)->second;
        const auto previous = std::prev(next);
        const double p = (time - previous->first) / (next->first - previous->first);
        return previous->second + (next->second - previous->second) * p;
    };
    const CBenchClock clock;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            double time = frame * kFrameMilliseconds;
            benchmark::DoNotOptimize(time);
            benchmark::DoNotOptimize(at(time));
        }
    }
    finishPeerRow(state, clock, kFrames, "Keyframed/Vx", "Keyframed/Cpp");
}

const bool kRegistered = [] {
    std::vector<const SExpressionCase*> all;
    for (const SExpressionCase& c : kCases) {
        const std::string name = std::string("BM_StoryboardExpression_") + c.name;
        const std::vector<const SExpressionCase*> one { &c };
        benchmark::RegisterBenchmark((name + "/Vx").c_str(), expressionsVx, one, std::string(c.name));
        benchmark::RegisterBenchmark((name + "/Cpp").c_str(), expressionsCpp, one, std::string(c.name));
        all.push_back(&c);
    }
    benchmark::RegisterBenchmark("BM_StoryboardExpression_ScaledColour/CppFromMap", scaledColourFromMap);
    benchmark::RegisterBenchmark("BM_StoryboardExpression_AllFour/Vx", expressionsVx, all, std::string("AllFour"));
    benchmark::RegisterBenchmark("BM_StoryboardExpression_AllFour/Cpp", expressionsCpp, all, std::string("AllFour"));
    benchmark::RegisterBenchmark("BM_StoryboardKeyframedFloat/Vx", keyframesVx);
    benchmark::RegisterBenchmark("BM_StoryboardKeyframedFloat/Cpp", keyframesCpp);
    return true;
}();

} // namespace
