/*
 * Turns the short texts that accompany a model into maps, a curve and vectors. The two map parsers
 * cut a text at ':' into entries and an entry at ',' into two parts, and skip an entry that does
 * not fit instead of failing the whole text. The curve parser scans for bracket pairs, and the
 * vector and colour parsers share sideTextFloats. No state is kept between calls.
 */
#include "Vx3DModelSideTexts.h"

#include "CVxMessageLogger.h"
#include "CVxStringList.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// "mirror(2;30;4)" gives the mirror mode with start 2, end 30 and count 4. "repeat" keeps the mode
// that SVx3DModelWrapMode starts with, and so does an unknown text.
SVx3DModelWrapMode sideTextsWrapMode(const CVxString& modeText)
{
    SVx3DModelWrapMode mode;
    CVxString range;
    if (modeText.startsWith(CVxLatin1String("repeat"))) {
        range = modeText.mid(6);
    } else if (modeText.startsWith(CVxLatin1String("mirror"))) {
        mode.mode = SVx3DModelWrapMode::Mirror;
        range = modeText.mid(6);
    } else if (modeText == CVxLatin1String("constant")) {
        mode.mode = SVx3DModelWrapMode::Constant;
    } else if (modeText == CVxLatin1String("linear")) {
        mode.mode = SVx3DModelWrapMode::Linear;
    }
    // Constant and linear leave the range empty and return here; the check also keeps size() - 2
    // below from going negative.
    if (range.size() < 2)
        return mode;
    const CVxStringList parts = range.mid(1, range.size() - 2).split(CVxChar(';'), CVxString::DropEmpty);
    if (parts.size() != 3)
        return mode;
    // Start and count are not negative and the end lies at least 1 past the start, so "(5;3;-2)"
    // gives 5, 6 and 0.
    mode.start = std::max(0.0, parts[0].toDouble());
    mode.end = std::max(mode.start + 1, parts[1].toDouble());
    mode.count = std::max(0, parts[2].toInt());
    return mode;
}

// The first n parts of a comma-separated text as floats; missing or unreadable parts are 0.
template <std::size_t N> std::array<float, N> sideTextFloats(const CVxString& text)
{
    const CVxStringList parts = text.split(CVxChar(','), CVxString::DropEmpty);
    std::array<float, N> values {};
    for (std::size_t i = 0; i < N && i < parts.size(); ++i)
        values[i] = parts[i].toFloat();
    return values;
}

} // namespace

std::unordered_map<CVxString, float> Vx3DParseReflectivityText(const CVxString& text)
{
    std::unordered_map<CVxString, float> values;
    for (const CVxString& entry : text.split(CVxChar(':'), CVxString::DropEmpty)) {
        const CVxStringList parts = entry.split(CVxChar(','), CVxString::DropEmpty);
        if (parts.size() != 2)
            continue;
        const CVxString path = parts[0].trimmed();
        bool ok = false;
        const float value = parts[1].toFloat(&ok);
        if (path.isEmpty() || !ok)
            continue;
        // emplace leaves an existing key alone, so "a,0.2:a,0.7" keeps 0.2.
        values.emplace(path, value);
    }
    return values;
}

std::unordered_map<CVxString, SVx3DModelWrapMode> Vx3DParseWrapModeText(const CVxString& text)
{
    std::unordered_map<CVxString, SVx3DModelWrapMode> modes;
    for (const CVxString& entry : text.split(CVxChar(':'), CVxString::DropEmpty)) {
        // Empty parts are kept here, so "run,,repeat" has three parts and is dropped.
        const CVxStringList parts = entry.split(CVxChar(','));
        if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
            continue;
        const CVxString name = parts[0].trimmed();
        if (name.isEmpty())
            continue;
        modes.emplace(name, sideTextsWrapMode(parts[1]));
    }
    return modes;
}

CVx3DBezierCurvePtr Vx3DParseCurveText(const CVxString& text)
{
    if (text.isEmpty())
        return nullptr;
    std::vector<SVxCurvePoint> points;
    // The search resumes just after the last '(' and not after its ')', so in "((1,2)" the outer
    // bracket fails with a warning and the inner one still gives the point 1,2.
    for (int open = text.indexOf(CVxChar('(')); open >= 0; open = text.indexOf(CVxChar('('), open + 1)) {
        const int close = text.indexOf(CVxChar(')'), open + 1);
        if (close < 0)
            break;
        const CVxStringList parts = text.mid(open + 1, close - open - 1).split(CVxChar(','), CVxString::DropEmpty);
        bool xOk = false;
        bool yOk = false;
        const double x = parts.size() == 2 ? parts[0].toDouble(&xOk) : 0;
        const double y = parts.size() == 2 ? parts[1].toDouble(&yOk) : 0;
        if (!xOk || !yOk) {
            CVxMessageLogger().warning("Invalid coordinates!");
            continue;
        }
        points.push_back({ x, y });
    }
    if (points.size() % 3 != 0)
        CVxMessageLogger().warning("Coordinates count is not multiple of 3!");
    CVx3DBezierCurvePtr curve(VxBezierCurveCreate());
    if (!curve)
        return nullptr;
    // Seven points make two keys, from points 0 to 2 and 3 to 5, and the seventh is ignored.
    for (size_t i = 0; i + 2 < points.size(); i += 3)
        VxBezierCurveAddKey(curve.get(), &points[i], &points[i + 1], &points[i + 2]);
    return curve;
}

CVxVector3D Vx3DParseVectorText(const CVxString& text)
{
    const std::array<float, 3> v = sideTextFloats<3>(text);
    return { v[0], v[1], v[2] };
}

CVxVector4D Vx3DParseColourText(const CVxString& text)
{
    const std::array<float, 4> v = sideTextFloats<4>(text);
    return { v[0], v[1], v[2], v[3] };
}
