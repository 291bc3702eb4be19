#include "SVxImagePosition.h"

#include <algorithm>
#include <cmath>

namespace {

// 32-bit edge arithmetic that wraps instead of overflowing.
int wrapped(unsigned v)
{
    return int(v);
}
int wrapAdd(int a, unsigned b)
{
    return wrapped(unsigned(a) + b);
}
int wrapSub(int a, unsigned b)
{
    return wrapped(unsigned(a) - b);
}
unsigned distance(int from, int to)
{
    return unsigned(to) - unsigned(from);
}

bool isOne(const SVxRational& ratio)
{
    return ratio.num == ratio.den;
}
float valueOf(const SVxRational& ratio)
{
    return float(ratio.num) / float(ratio.den);
}
float valueOrOne(const SVxRational& ratio)
{
    return isOne(ratio) ? 1.0f : valueOf(ratio);
}
float inverseOrOne(const SVxRational& ratio)
{
    return isOne(ratio) ? 1.0f : float(ratio.den) / float(ratio.num);
}
float divideByRational(float x, const SVxRational& ratio)
{
    return isOne(ratio) ? x : x / valueOf(ratio);
}

// Truncation that saturates instead of overflowing; NaN gives 0.
int toInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(v);
}
int floorToInt(float v)
{
    return toInt(std::floor(double(v)));
}
int ceilToInt(float v)
{
    return toInt(std::ceil(double(v)));
}

SVxImagePosition positionFromEdges(int left, int right, int bottom, int top)
{
    const unsigned width = distance(left, right);
    const unsigned height = distance(bottom, top);
    return { width, height, wrapAdd(left, width >> 1), wrapSub(top, height >> 1) };
}

SVxRectF scaledEdges(SVxRectF edges, float horizontal, float vertical)
{
    if (horizontal != 1.0f) {
        edges.left *= horizontal;
        edges.right *= horizontal;
    }
    if (vertical != 1.0f) {
        edges.top *= vertical;
        edges.bottom *= vertical;
    }
    return edges;
}

// Scene edges to full coordinates: x times the pixel aspect ratio, both divided by the proxy scale.
SVxRectF toFull(const SVxRectF& edges, const SVxRational& par, const SVxRational& proxy)
{
    const float vertical = inverseOrOne(proxy);
    return scaledEdges(edges, valueOrOne(par) * vertical, vertical);
}

SVxRectF toFloat(const SVxRect& r)
{
    return { float(r.left), float(r.top), float(r.right), float(r.bottom) };
}

} // namespace

SVxRect VxImageRectFromPosition(const SVxImagePosition& position)
{
    const int left = wrapSub(position.centerX, position.width >> 1);
    const int top = wrapAdd(position.centerY, position.height >> 1);
    return { left, top, wrapAdd(left, position.width), wrapSub(top, position.height) };
}

SVxRectF VxImageRectFFromPosition(const SVxImagePosition& position)
{
    return toFloat(VxImageRectFromPosition(position));
}

SVxImagePosition VxImagePositionFromRect(const SVxRect& rect)
{
    return positionFromEdges(std::min(rect.left, rect.right), std::max(rect.left, rect.right),
        std::min(rect.top, rect.bottom), std::max(rect.top, rect.bottom));
}

SVxRectF VxImageRectWithAspect(const SVxImagePosition& position, const SVxRational& par, const SVxRational& proxy)
{
    return toFull(VxImageRectFFromPosition(position), par, proxy);
}

SVxRectF VxRectWithAspect(const SVxRect& rect, const SVxRational& par, const SVxRational& proxy)
{
    return toFull(toFloat(rect), par, proxy);
}

SVxImagePosition VxImagePositionFromRectF(const SVxRectF& rect, const SVxRational& par, const SVxRational& proxy)
{
    const float vertical = valueOrOne(proxy);
    const SVxRectF scene = scaledEdges(rect, inverseOrOne(par) * vertical, vertical);
    const int left = floorToInt(scene.left);
    int right = ceilToInt(scene.right);
    int bottom = floorToInt(scene.bottom);
    const int top = ceilToInt(scene.top);
    if (right <= left)
        right = wrapAdd(left, 1);
    if (bottom >= top)
        bottom = wrapSub(top, 1);
    return positionFromEdges(left, right, bottom, top);
}

SVxImagePosition VxConvertImagePosition(const SVxImagePosition& position, const SVxRational& parFrom,
    const SVxRational& proxyFrom, const SVxRational& parTo, const SVxRational& proxyTo)
{
    const float horizontal = valueOf(parFrom) / valueOf(proxyFrom) / valueOf(parTo) * valueOf(proxyTo);
    const float vertical = valueOf(proxyTo) / valueOf(proxyFrom);
    const SVxRect edges = VxImageRectFromPosition(position);
    const int left = floorToInt(float(edges.left) * horizontal + 0.001f);
    int right = ceilToInt(float(edges.right) * horizontal - 0.001f);
    const int bottom = floorToInt(float(edges.bottom) * vertical + 0.001f);
    int top = ceilToInt(float(edges.top) * vertical - 0.001f);
    if (right <= left)
        right = wrapAdd(left, 1);
    if (top <= bottom)
        top = wrapAdd(bottom, 1);
    return positionFromEdges(left, right, bottom, top);
}

SVxRect VxRectToImagePixels(const SVxRect& rect, const SVxImagePosition& position)
{
    const unsigned halfWidth = position.width >> 1;
    const int originY = wrapAdd(position.centerY, position.height >> 1);
    return { wrapSub(wrapAdd(rect.left, halfWidth), unsigned(position.centerX)), wrapped(distance(rect.top, originY)),
        wrapSub(wrapAdd(rect.right, halfWidth), unsigned(position.centerX)), wrapped(distance(rect.bottom, originY)) };
}

float VxImageColumnToCenteredX(float x, const SVxImagePosition& position)
{
    return x - float(position.width >> 1) + float(position.centerX);
}

float VxImageRowToCenteredY(float y, const SVxImagePosition& position)
{
    return float(position.height >> 1) - y + float(position.centerY);
}

float VxImagePixelToSceneX(float x, const SVxImagePosition& position, const SVxRational& par, const SVxRational& proxy)
{
    return VxProxyToFullX(VxImageColumnToCenteredX(x, position), proxy, par);
}

float VxImagePixelToSceneY(float y, const SVxImagePosition& position, const SVxRational& proxy)
{
    return divideByRational(VxImageRowToCenteredY(y, position), proxy);
}

float VxProxyToFullX(float x, const SVxRational& proxy, const SVxRational& par)
{
    return VxScaleByRational(divideByRational(x, proxy), par);
}

float VxScaleByRational(float x, const SVxRational& ratio)
{
    return isOne(ratio) ? x : x * valueOf(ratio);
}

float VxMapNormalizedX(float x, const SVxRectF& rect)
{
    return (rect.right - rect.left) * ((x + 1.0f) * 0.5f) + rect.left;
}

float VxMapNormalizedY(float y, const SVxRectF& rect)
{
    return (rect.top - rect.bottom) * ((y + 1.0f) * 0.5f) + rect.bottom;
}

float VxNormalizeX(float x, const SVxRectF& rect)
{
    return (x - rect.left) / (rect.right - rect.left) * 2.0f - 1.0f;
}

float VxNormalizeY(float y, const SVxRectF& rect)
{
    return (y - rect.bottom) / (rect.top - rect.bottom) * 2.0f - 1.0f;
}
