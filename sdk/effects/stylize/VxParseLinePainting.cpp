/*
 * Reads a JSON description into path geometry, line by line. Every line becomes a MoveTo, a run of
 * LineTo calls and an EndPath, with arcs first flattened to points. A single pen is handed by
 * reference through all lines, so their order in the description decides the colour and widths.
 * Parsing has no error channel of its own: unreadable input simply leaves the geometry without
 * indices, and that is what yields null.
 */
#include "VxParseLinePainting_p.h"

#include "CVxFile.h"
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "VxLinePaintingArc_p.h"

#include <cstdio>

namespace {

// Only a missing key takes the default; a value of another type reads as false.
bool boolOf(const CVxJsonObject& object, const char* key, bool missing)
{
    const CVxJsonValue value = object.value(CVxLatin1String(key));
    return value.isUndefined() ? missing : value.toBool(false);
}

// As with boolOf, the default stands in only for a missing key. A value of another type gives
// empty text, which matches none of the names compared in addLine.
CVxString textOf(const CVxJsonObject& object, const char* key, const char* missing)
{
    const CVxJsonValue value = object.value(CVxLatin1String(key));
    return value.isUndefined() ? CVxString(missing) : value.toString();
}

// "#RRGGBBAA" or "#RRGGBB"; channels that do not read stay 0 (alpha 255).
std::array<float, 4> colorOf(const CVxString& text)
{
    // The preset alpha is what makes the short form opaque: "#FF8000" fills three channels and
    // leaves 255 in the fourth.
    unsigned channels[4] = { 0, 0, 0, 255 };
    const CVxByteArray bytes = text.toUtf8();
    std::sscanf(bytes.constData(), "#%02X%02X%02X%02X", &channels[0], &channels[1], &channels[2], &channels[3]);
    return { float(channels[0]) / 255, float(channels[1]) / 255, float(channels[2]) / 255, float(channels[3]) / 255 };
}

// Fields that are absent leave the pen as it was. A present but unreadable colour does replace the
// old one, with opaque black.
void updatePen(const CVxJsonObject& object, SVxLinePen& pen)
{
    if (object.contains(CVxLatin1String("color")))
        pen.color = colorOf(object.value(CVxLatin1String("color")).toString());
    if (object.contains(CVxLatin1String("thickness")))
        pen.thickness = float(object.value(CVxLatin1String("thickness")).toDouble(0));
    if (object.contains(CVxLatin1String("antialias")))
        pen.antialias = float(object.value(CVxLatin1String("antialias")).toDouble(0));
}

std::array<float, 2> posOf(const CVxJsonObject& point)
{
    const CVxJsonArray pos = point.value(CVxLatin1String("pos")).toArray();
    return { float(pos.at(0).toDouble(0)), float(pos.at(1).toDouble(0)) };
}

void addLine(const CVxJsonObject& line, SVxLinePen& pen, CVxLinePaintingGeometry& geometry)
{
    const bool arc = textOf(line, "drawType", "line") == CVxString("arc");
    const CVxString lineText = textOf(line, "lineType", "solid");
    // An unknown line type becomes -1, not solid; only a missing key means solid.
    const int lineType = lineText == CVxString("solid") ? 0 : lineText == CVxString("dash") ? 1 : -1;
    const int markerType = textOf(line, "markerType", "none") == CVxString("arrow") ? 0 : -1;
    const bool closed = boolOf(line, "closed", false);
    const bool ccw = boolOf(line, "ccw", true);
    const bool forceCircle = boolOf(line, "forceCircle", true);
    // Done before the arc checks, so even a line that is dropped for having too few points changes
    // the pen for the lines after it.
    updatePen(line, pen);
    const CVxJsonArray points = line.value(CVxLatin1String("points")).toArray();
    if (arc) {
        // An arc uses exactly the first three points. Further ones are ignored, and so are pen
        // settings on the points themselves, because only posOf reads them.
        if (points.size() < 3)
            return;
        const auto arcPoints = VxLinePaintingArc(posOf(points.at(0).toObject()), posOf(points.at(1).toObject()),
            posOf(points.at(2).toObject()), ccw, forceCircle);
        if (arcPoints.empty())
            return;
        geometry.MoveTo(arcPoints[0][0], arcPoints[0][1], pen);
        for (std::size_t i = 1; i < arcPoints.size(); ++i)
            geometry.LineTo(arcPoints[i][0], arcPoints[i][1], pen);
        geometry.EndPath(lineType, markerType, closed);
        return;
    }
    for (int i = 0; i < points.size(); ++i) {
        const CVxJsonObject point = points.at(i).toObject();
        // Updated before the vertex is added, so a point's own settings already apply to that
        // point.
        updatePen(point, pen);
        const std::array<float, 2> pos = posOf(point);
        if (i == 0)
            geometry.MoveTo(pos[0], pos[1], pen);
        else
            geometry.LineTo(pos[0], pos[1], pen);
    }
    geometry.EndPath(lineType, markerType, closed);
}

} // namespace

CVxRefPtr<CVxLinePaintingGeometry> ParseLinePaintingString(const CVxByteArray& utf8)
{
    const CVxJsonDocument document = CVxJsonDocument::fromJson(utf8);
    const CVxJsonArray lines = document.object().value(CVxLatin1String("lines")).toArray();
    CVxRefPtr<CVxLinePaintingGeometry> geometry(new CVxLinePaintingGeometry());
    // Lives outside the loop so that its state carries from one line to the next.
    SVxLinePen pen;
    for (int i = 0; i < lines.size(); ++i)
        addLine(lines.at(i).toObject(), pen, *geometry);
    // Covers invalid JSON, a missing "lines" array and lines that were all dropped alike.
    if (geometry->GetIndexCount() == 0)
        return {};
    return geometry;
}

CVxRefPtr<CVxLinePaintingGeometry> ParseLinePaintingFile(const CVxString& path)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly | CVxIODevice::Text))
        return {};
    return ParseLinePaintingString(file.readAll());
}
