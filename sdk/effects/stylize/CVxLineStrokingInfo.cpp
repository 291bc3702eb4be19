/*
 * Turns a JSON document into a line stroking info. The scene size is checked first and decides
 * whether there is an info at all; after that a bad line is skipped with a warning and a missing
 * number falls back to the default of its struct, so the rest still loads.
 */
#include "CVxLineStrokingInfo_p.h"

#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxMessageLogger.h"

#include <atomic>

namespace {

// Counts up from 1, so 0 is never handed out. The counter is atomic, so infos made on different
// threads still get different numbers.
std::uint64_t nextSerial()
{
    static std::atomic<std::uint64_t> serial { 0 };
    return ++serial;
}

// A present key of another type reads as 0; a missing one keeps the value.
void readNumber(const CVxJsonObject& object, const char* key, float& value)
{
    const CVxJsonValue found = object.value(CVxLatin1String(key));
    if (!found.isUndefined())
        value = float(found.toDouble(0));
}

// Whatever the object leaves out keeps its default: a point with only a position is opaque black
// with a half width of 5.
SVxLineStrokingPoint pointOf(const CVxJsonObject& object)
{
    SVxLineStrokingPoint point;
    if (object.contains(CVxLatin1String("position"))) {
        const CVxJsonObject position = object.value(CVxLatin1String("position")).toObject();
        readNumber(position, "x", point.x);
        readNumber(position, "y", point.y);
    }
    if (object.contains(CVxLatin1String("color"))) {
        const CVxJsonObject color = object.value(CVxLatin1String("color")).toObject();
        readNumber(color, "r", point.r);
        readNumber(color, "g", point.g);
        readNumber(color, "b", point.b);
        readNumber(color, "a", point.a);
    }
    readNumber(object, "width", point.width);
    return point;
}

} // namespace

CVxLineStrokingInfo::CVxLineStrokingInfo()
    : m_serial(nextSerial())
{
}

std::unique_ptr<CVxLineStrokingInfo> ParseLineStrokingInfo(const CVxJsonDocument& document)
{
    const CVxJsonObject root = document.object();
    auto info = std::make_unique<CVxLineStrokingInfo>();
    readNumber(root, "sceneWidth", info->sceneWidth);
    readNumber(root, "sceneHeight", info->sceneHeight);
    // Written as a negated test so that a NaN size is refused as well as zero and negative ones.
    if (!(info->sceneWidth > 0 && info->sceneHeight > 0))
        return nullptr;
    const CVxJsonArray lines = root.value(CVxLatin1String("lines")).toArray();
    for (int i = 0; i < lines.size(); ++i) {
        const CVxJsonObject object = lines.at(i).toObject();
        SVxLineStrokingLine line;
        line.id = object.value(CVxLatin1String("id")).toInt(-1);
        if (line.id < 0) {
            CVxMessageLogger().warning("Invalid line info with id: %d", line.id);
            continue;
        }
        // The number of points is not checked here. A line with fewer than two stays in the info,
        // and the mesh builder's Build() draws nothing for it.
        const CVxJsonArray points = object.value(CVxLatin1String("points")).toArray();
        for (int j = 0; j < points.size(); ++j)
            line.points.push_back(pointOf(points.at(j).toObject()));
        info->lines.push_back(std::move(line));
    }
    return info;
}
