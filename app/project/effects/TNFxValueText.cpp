/*
 * Converts effect values to and from the text used in fxParams attributes. Type codes and names go
 * through one table in both directions, colours and keyframe strings have a writer and a matching
 * parser, and positions are only written here. The append functions add to the caller's string
 * without clearing it, which lets a keyframe list grow piece by piece.
 */
#include "TNFxValueText_p.h"

#include "SVxParamDef.h"
#include "TNNumberText_p.h"

#include <QColor>

#include <cmath>

namespace {

// Indexed by type code.
const char* const kTypeNames[]
    = { "mask", "int", "float", "bool", "menu", "string", "color", "position2D", "position3D" };
constexpr int kTypeCount = int(sizeof(kTypeNames) / sizeof(kTypeNames[0]));

// Channels outside 0..1 are clamped: -0.2 gives 0 and 1.5 gives 255. Inside the range the fraction
// is dropped, so 0.5 becomes 127.5 and then 127.
int channelByte(float channel)
{
    // A channel read back from a byte is a little below or above byte / 255; the small lift keeps
    // the byte from dropping by one on every save, where plain truncation would.
    const double scaled = std::floor(double(channel) * 255.0 + 1e-3);
    return scaled < 0.0 ? 0 : scaled > 255.0 ? 255 : int(scaled);
}

} // namespace

QString fxTypeName(int type)
{
    return type >= 0 && type < kTypeCount ? QString::fromLatin1(kTypeNames[type]) : QString();
}

int fxTypeOf(QStringView name)
{
    for (int type = 0; type < kTypeCount; ++type) {
        if (name == QLatin1String(kTypeNames[type]))
            return type;
    }
    return VxParamTypeNone;
}

void appendColour(QString& out, const float rgba[4])
{
    static const char kDigits[] = "0123456789abcdef";
    char text[9] = { '#' };
    // Alpha is last in the array but first in the text: { 1, 0.5, 0, 1 } gives "#ffff7f00".
    const int order[4] = { 3, 0, 1, 2 };
    for (int i = 0; i < 4; ++i) {
        const int byte = channelByte(rgba[order[i]]);
        text[1 + 2 * i] = kDigits[byte >> 4];
        text[2 + 2 * i] = kDigits[byte & 15];
    }
    // The buffer has no terminating zero, so the length must be passed.
    out.append(QLatin1String(text, 9));
}

CTNFilter::Rgba parseColour(QStringView text)
{
    const QColor colour(text.toString());
    if (!colour.isValid())
        return { 0, 0, 0, 0 };
    return { float(colour.red()) / 255.0f, float(colour.green()) / 255.0f, float(colour.blue()) / 255.0f,
        float(colour.alpha()) / 255.0f };
}

void appendPosition(QString& out, const float* members, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        appendNumber(out, members[i]);
    }
}

int positionSize(int type)
{
    return type == VxParamTypePosition2D ? 2 : type == VxParamTypePosition3D ? 3 : 0;
}

void appendEscapedKeyframeText(QString& out, const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == QLatin1Char(','))
            out += QLatin1String("%2C");
        else if (c == QLatin1Char('-'))
            out += QLatin1String("%2D");
        else
            out += c;
    }
}

QString unescapedKeyframeText(QStringView text)
{
    // Going through UTF-8 bytes keeps non-ASCII characters whole while the escapes are decoded:
    // "a%2Cb" gives "a,b".
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}
