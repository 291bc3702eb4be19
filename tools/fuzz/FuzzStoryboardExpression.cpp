// Parses arbitrary text as an "expr:" value and evaluates it again and again, with and without the
// variable maps, while the named variables change their kinds. What must hold for any input:
// creation ends with an expression or null (no text nests deep enough to exhaust the stack),
// evaluation always gives a number, a colour or a text, and the typed reads of twin expressions
// (same text, same generator seeds) answer exactly what the general value answers.
#include "CVxStoryboardExpression.h"
#include "VxExprNodes_p.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool sameBits(double x, double y)
{
    return std::memcmp(&x, &y, sizeof x) == 0 || x == y;
}

bool sameBits(float x, float y)
{
    return std::memcmp(&x, &y, sizeof x) == 0 || x == y;
}

// The variables of one round: each name holds a different kind from round to round.
void setRound(VxExprNamedVars& named, int round)
{
    const CVxByteArray tint("tint");
    const CVxByteArray label("label");
    switch (round % 3) {
    case 0:
        named[tint] = CVxVariant(SVxColor { 0.5f, -1, 1e30f, 0 });
        named[label] = CVxVariant(CVxString("12.5"));
        break;
    case 1:
        named[tint] = CVxVariant(-0.25);
        named[label] = CVxVariant(SVxColor { 2, 0, -0.0f, 1e-6f });
        break;
    default:
        named.erase(tint);
        named[label] = CVxVariant(7);
        break;
    }
}

const bool kSeeded = [] {
    VxSetExpressionSeedSource([](const void*) { return std::int32_t(5); });
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 16) || !kSeeded)
        return 0;
    const int flags = data[0] & CVxStoryboardExpression::StableRandom;
    const CVxByteArray text(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const auto expression = CVxStoryboardExpression::Create(text, flags);
    if (!expression)
        return 0;
    const auto number = CVxStoryboardExpression::Create(text, flags);
    const auto colour = CVxStoryboardExpression::Create(text, flags);
    if (!number || !colour)
        std::abort();

    VxExprBuiltinVars builtins;
    VxExprNamedVars named;
    named[CVxByteArray("speed")] = CVxVariant(-3);
    named[CVxByteArray("x")] = CVxVariant(1e308);
    const SVxExprEvalContext contexts[] = { {}, { &builtins, nullptr }, { &builtins, &named }, { nullptr, &named } };
    int round = 0;
    for (const double time : { 0.0, 40.0, 1000.0, -5.0, 1e300 }) {
        SetExpressionBuiltinVar(builtins, VxExprVarTime, time);
        SetExpressionBuiltinVar(builtins, VxExprVarTimelineAspectRatio, 16.0 / 9);
        for (const SVxExprEvalContext& context : contexts) {
            setRound(named, round++);
            const CVxVariant value = expression->Evaluate(context);
            const CVxVariant::Type type = value.type();
            if (type != CVxVariant::Double && type != CVxVariant::Color && type != CVxVariant::String)
                std::abort();
            if (!sameBits(number->EvaluateNumber(context), value.toDouble()))
                std::abort();
            const SVxColor expected = type == CVxVariant::Color ? value.toColor() : SVxColor();
            const SVxColor actual = colour->EvaluateColor(context);
            if (!sameBits(actual.red, expected.red) || !sameBits(actual.green, expected.green)
                || !sameBits(actual.blue, expected.blue) || !sameBits(actual.alpha, expected.alpha))
                std::abort();
        }
    }
    return 0;
}
