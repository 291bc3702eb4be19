#include "TNColorConversion.h"

QColor colorFromRgbaF(float red, float green, float blue, float alpha)
{
    return QColor::fromRgbF(red, green, blue, alpha);
}

QColor colorFromName(const QString& name)
{
    return QColor(name);
}

SVxColor rgbaFFromColor(const QColor& color)
{
    SVxColor result;
    result.red = float(color.redF());
    result.green = float(color.greenF());
    result.blue = float(color.blueF());
    result.alpha = float(color.alphaF());
    return result;
}
