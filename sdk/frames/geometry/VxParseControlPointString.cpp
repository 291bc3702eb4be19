/*
 * Scans a text for bracketed points and adds a key to a new curve for every three that can be
 * read. The curve is made before the scan, so a text without a usable point still gives a curve,
 * only without keys.
 */
#include "VxParseControlPointString.h"

#include "CVxCubicBezierCurve.h"
#include "CVxMessageLogger.h"
#include "CVxString.h"
#include "CVxStringRef.h"

#include <vector>

namespace {

// Writes point only on success, so the slot of a refused group is free for the next one.
bool readPoint(const CVxStringRef& group, SVxCurvePoint& point)
{
    const std::vector<CVxStringRef> parts = group.split(CVxChar(','));
    if (parts.size() != 2)
        return false;
    point = { parts[0].toDouble(), parts[1].toDouble() };
    return true;
}

} // namespace

CVxCubicBezierCurve* VxParseControlPointString(const CVxString& text)
{
    if (text.isEmpty())
        return nullptr;
    CVxCubicBezierCurve* curve = VxBezierCurveCreate();
    if (!curve)
        return nullptr;
    // The points of the key being gathered; collected is the next free slot and stays within 0 to
    // 2 whenever a group is read.
    SVxCurvePoint key[3];
    int collected = 0;
    for (int open = text.indexOf(CVxChar('(')); open >= 0; open = text.indexOf(CVxChar('('), open + 1)) {
        const int close = text.indexOf(CVxChar(')'), open + 1);
        // A bracket that is never closed ends the scan; points gathered before it then count as
        // left over.
        if (close < 0)
            break;
        // A refused group leaves collected as it is, so later points move up: if the second of
        // four groups is bad, the first, third and fourth form the key.
        if (!readPoint(text.midRef(open + 1, close - open - 1), key[collected])) {
            CVxMessageLogger().warning("Invalid coordinates!");
            open = close;
            continue;
        }
        open = close;
        if (++collected < 3)
            continue;
        collected = 0;
        VxBezierCurveAddKey(curve, &key[0], &key[1], &key[2]);
    }
    if (collected != 0)
        CVxMessageLogger().warning("Coordinates count is not multiple of 3!");
    return curve;
}
