// Parses arbitrary text as an "expr:" value and evaluates it again and again, with and without the
// variable maps. What must hold for any input: creation ends with an expression or null (no text
// nests deep enough to exhaust the stack), and evaluation always gives a number, a colour or a text.
#include "CVxStoryboardExpression.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    const int flags = data[0] & CVxStoryboardExpression::StableRandom;
    const CVxByteArray text(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const auto expression = CVxStoryboardExpression::Create(text, flags);
    if (!expression)
        return 0;

    VxExprBuiltinVars builtins;
    VxExprNamedVars named;
    named[CVxByteArray("tint")] = CVxVariant(SVxColor { 0.5f, -1, 1e30f, 0 });
    named[CVxByteArray("label")] = CVxVariant(CVxString("12.5"));
    named[CVxByteArray("speed")] = CVxVariant(-3);
    named[CVxByteArray("x")] = CVxVariant(1e308);
    const SVxExprEvalContext contexts[] = { {}, { &builtins, nullptr }, { &builtins, &named }, { nullptr, &named } };
    for (const double time : { 0.0, 40.0, 1000.0, -5.0, 1e300 }) {
        SetExpressionBuiltinVar(builtins, VxExprVarTime, time);
        SetExpressionBuiltinVar(builtins, VxExprVarTimelineAspectRatio, 16.0 / 9);
        for (const SVxExprEvalContext& context : contexts) {
            const CVxVariant::Type type = expression->Evaluate(context).type();
            if (type != CVxVariant::Double && type != CVxVariant::Color && type != CVxVariant::String)
                std::abort();
        }
    }
    return 0;
}
