/*
 * Parses the path and gradient texts of a shape and builds rectangle and ellipse outlines. Texts
 * are split at semicolons, each piece is checked for its parentheses, and the numbers inside are
 * read with bad ones turned to 0. A bad path command is skipped and reading goes on, whereas a bad
 * gradient piece ends the reading. Outlines are appended to the caller's path, which is never
 * cleared here.
 */
#include "VxShapeDescriptions_p.h"

#include "CVxStringList.h"
#include "VxDescriptionValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// The Bezier control distance of a quarter circle of radius 1.
constexpr float kQuarterCircle = 0.5522847f;

float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

float numberOf(const CVxString& text)
{
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    return ok ? finiteOrZero(value) : 0.0f;
}

// The text between "(" and ")" of a piece that is exactly so enclosed; false otherwise.
bool enclosed(const CVxString& piece, CVxString* inside)
{
    if (piece.size() < 2 || !piece.startsWith(CVxChar('(')) || !piece.endsWith(CVxChar(')')))
        return false;
    *inside = piece.mid(1, piece.size() - 2);
    return true;
}

// Doubles as the list of known commands: 0 means the letter is not one, and readCommand skips the
// piece.
int valueCountOf(char command)
{
    switch (command) {
    case 'm':
    case 'l':
        return 2;
    case 'q':
        return 4;
    case 'c':
        return 6;
    default:
        return 0;
    }
}

// The parenthesis must follow the letter directly, so "M (1,2)" is skipped, while "M( 1 , 2 )"
// reads because numberOf trims. "L(3,x)" has the right count and becomes a line to (3, 0).
void readCommand(const CVxString& piece, CVxGraphicsPath& path)
{
    if (piece.isEmpty())
        return;
    const unsigned short letter = piece.at(0).unicode();
    // Letters beyond ASCII map to 0, since tolower is undefined for values outside the unsigned
    // char range.
    const char command = letter < 128 ? char(std::tolower(int(letter))) : 0;
    const int count = valueCountOf(command);
    CVxString inside;
    if (count == 0 || !enclosed(piece.mid(1), &inside))
        return;
    // Empty parts vanish before the count is checked, so "M(1,,2)" passes as two values, while
    // "M(1,2,3)" is skipped.
    const CVxStringList parts = inside.split(CVxChar(','), CVxString::DropEmpty);
    if (int(parts.size()) != count)
        return;
    float v[6] = {};
    for (int i = 0; i < count; ++i)
        v[i] = numberOf(parts[std::size_t(i)]);
    switch (command) {
    case 'm':
        path.moveTo({ v[0], v[1] });
        break;
    case 'l':
        path.lineTo({ v[0], v[1] });
        break;
    case 'q':
        path.quadTo({ v[0], v[1] }, { v[2], v[3] });
        break;
    default:
        path.cubicTo({ v[0], v[1] }, { v[2], v[3] }, { v[4], v[5] });
        break;
    }
}

CVxPointF pointOf(const CVxString& text)
{
    const CVxPointF p = ParseFloat2String(CVxStringRef(&text, 0, text.size()));
    return { finiteOrZero(p.x), finiteOrZero(p.y) };
}

std::vector<SVxGradientStop> stopsOf(const CVxString& text)
{
    const CVxStringList parts = text.split(CVxChar('|'), CVxString::DropEmpty);
    std::vector<SVxGradientStop> stops;
    // Parts are taken in pairs of colour and position; a last colour without a position is
    // dropped. "1,0,0,1|0|0,0,1,1|1" gives two stops. They keep the order of the text, unsorted,
    // with positions not limited to a range.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const CVxVector4D c = ParseFloat4String(parts[i]);
        SVxGradientStop stop;
        stop.color = { finiteOrZero(c.x), finiteOrZero(c.y), finiteOrZero(c.z), finiteOrZero(c.w) };
        stop.position = numberOf(parts[i + 1]);
        stops.push_back(stop);
    }
    return stops;
}

} // namespace

void VxReadShapePath(const CVxString& text, CVxGraphicsPath& path)
{
    for (const CVxString& piece : text.split(CVxChar(';'), CVxString::DropEmpty))
        readCommand(piece.trimmed(), path);
}

// Pieces are not trimmed here, unlike path commands, so a space before "(" ends the reading.
// Points already stored by then stay in the paint. A third piece of "()" replaces the stops with
// an empty list.
void VxReadShapeGradient(const CVxString& text, SVxPathPaint& paint)
{
    const CVxStringList pieces = text.split(CVxChar(';'), CVxString::DropEmpty);
    CVxString inside[3];
    for (std::size_t i = 0; i < std::min<std::size_t>(pieces.size(), 3); ++i) {
        if (!enclosed(pieces[i], &inside[i]))
            return;
        if (i == 0)
            paint.gradientStart = pointOf(inside[0]);
        else if (i == 1)
            paint.gradientEnd = pointOf(inside[1]);
        else
            paint.stops = stopsOf(inside[2]);
    }
}

void VxBuildShapeRectangle(float centerX, float centerY, float width, float height, float radius, CVxGraphicsPath& path)
{
    const float l = centerX - width / 2;
    const float r = centerX + width / 2;
    const float b = centerY - height / 2;
    const float t = centerY + height / 2;
    // A 100 by 40 rectangle with radius 30 gets g = 20, so its short sides become half circles and
    // their straight parts have length zero.
    const float g = std::min(radius, std::min(width, height) / 2);
    if (std::fabs(g) <= 0.00001f) {
        path.moveTo({ l, t });
        path.lineTo({ r, t });
        path.lineTo({ r, b });
        path.lineTo({ l, b });
        path.lineTo({ l, t });
        return;
    }
    // Distance of the control points from each corner's arc ends, about 11.05 for g = 20.
    const float e = kQuarterCircle * g;
    path.moveTo({ l + g, t });
    path.lineTo({ r - g, t });
    path.cubicTo({ r - g + e, t }, { r, t - g + e }, { r, t - g });
    path.lineTo({ r, b + g });
    path.cubicTo({ r, b + g - e }, { r - g + e, b }, { r - g, b });
    path.lineTo({ l + g, b });
    path.cubicTo({ l + g - e, b }, { l, b + g - e }, { l, b + g });
    path.lineTo({ l, t - g });
    path.cubicTo({ l, t - g + e }, { l + g - e, t }, { l + g, t });
}

// Four quarter curves from the point of largest y, through largest x, smallest y and smallest x.
// The rectangle runs in the same direction, so both outlines wind alike.
void VxBuildShapeEllipse(float centerX, float centerY, float width, float height, CVxGraphicsPath& path)
{
    const float l = centerX - width / 2;
    const float r = centerX + width / 2;
    const float b = centerY - height / 2;
    const float t = centerY + height / 2;
    const float ex = kQuarterCircle * width / 2;
    const float ey = kQuarterCircle * height / 2;
    path.moveTo({ centerX, t });
    path.cubicTo({ centerX + ex, t }, { r, centerY + ey }, { r, centerY });
    path.cubicTo({ r, centerY - ey }, { centerX + ex, b }, { centerX, b });
    path.cubicTo({ centerX - ex, b }, { l, centerY - ey }, { l, centerY });
    path.cubicTo({ l, centerY + ey }, { centerX - ex, t }, { centerX, t });
}
