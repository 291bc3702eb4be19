#pragma once

#include "IVxVideoFrame.h"

// A frame's proxy scale as one factor in single precision. A scale without a denominator is taken
// as full resolution, so that no radius scaled by it becomes infinite or NaN.
inline float VxProxyFactor(const SVxRational& proxy)
{
    return proxy.den == 0 ? 1.0f : float(proxy.num) / float(proxy.den);
}

inline float VxProxyFactorOf(IVxVideoFrame* frame)
{
    SVxRational proxy { 1, 1 };
    frame->GetProxyScale(&proxy);
    return VxProxyFactor(proxy);
}
