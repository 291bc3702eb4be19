#include "QelOglPipelineTables_p.h"

#include <iterator>

namespace {

template <typename Table> GLenum lookUp(const Table& table, std::int32_t index, GLenum fallback)
{
    return index >= 0 && index < std::int32_t(std::size(table)) ? table[index] : fallback;
}

} // namespace

GLenum QelOglPrimitiveMode(std::int32_t topology)
{
    static const GLenum kModes[]
        = { GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_LINES, GL_LINE_STRIP, GL_POINTS };
    return lookUp(kModes, topology, GL_TRIANGLE_STRIP);
}

GLenum QelOglBlendFactor(std::int32_t factor)
{
    static const GLenum kFactors[] = { GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR,
        GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
        GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR, GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA,
        GL_SRC_ALPHA_SATURATE, GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_COLOR, GL_SRC1_ALPHA, GL_ONE_MINUS_SRC1_ALPHA };
    return lookUp(kFactors, factor, GL_ZERO);
}

GLenum QelOglBlendOperation(std::int32_t operation)
{
    static const GLenum kOperations[] = { GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX };
    return lookUp(kOperations, operation, GL_FUNC_ADD);
}

GLenum QelOglAdvancedBlendEquation(std::int32_t mode)
{
    static const GLenum kEquations[] = { GL_MULTIPLY_KHR, GL_OVERLAY_KHR, GL_DARKEN_KHR, GL_LIGHTEN_KHR,
        GL_COLORDODGE_KHR, GL_COLORBURN_KHR, GL_HARDLIGHT_KHR, GL_SOFTLIGHT_KHR, GL_DIFFERENCE_KHR, GL_EXCLUSION_KHR,
        GL_LINEARDODGE_NV, GL_LINEARBURN_NV, GL_VIVIDLIGHT_NV, GL_LINEARLIGHT_NV, GL_PINLIGHT_NV, GL_HARDMIX_NV,
        GL_HSL_HUE_KHR, GL_HSL_SATURATION_KHR, GL_HSL_COLOR_KHR, GL_HSL_LUMINOSITY_KHR };
    return lookUp(kEquations, mode, GL_SCREEN_KHR);
}

GLenum QelOglCompareFunction(std::int32_t compare)
{
    static const GLenum kFunctions[]
        = { GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS };
    return lookUp(kFunctions, compare, GL_ALWAYS);
}

GLenum QelOglStencilOperation(std::int32_t operation)
{
    static const GLenum kOperations[]
        = { GL_ZERO, GL_KEEP, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP };
    return lookUp(kOperations, operation, GL_KEEP);
}

SQelOglVertexFormat QelOglVertexFormat(std::int32_t format)
{
    if (format < 0 || format > 19)
        return {};
    static const GLenum kTypes[] = { GL_FLOAT, GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT, GL_UNSIGNED_INT, GL_INT };
    const int group = format / 4;
    return { kTypes[group], GLint(format % 4 + 1), group == 1, group >= 2 };
}
