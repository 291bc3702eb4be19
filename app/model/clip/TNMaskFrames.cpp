#include "TNMaskFrames.h"

namespace {

// What a coordinate of the one frame is worth in the other along each axis: the part of each
// frame's side the picture takes, one over the other.
struct SAxisScale {
    float x = 1;
    float y = 1;
};

bool usable(const STNMaskFrame& f)
{
    return f.frame.width() > 0 && f.frame.height() > 0 && f.picture.width() > 0 && f.picture.height() > 0;
}

SAxisScale axisScale(const STNMaskFrame& from, const STNMaskFrame& to)
{
    const double fromX = from.picture.width() / from.frame.width();
    const double fromY = from.picture.height() / from.frame.height();
    return { float(to.picture.width() / to.frame.width() / fromX),
        float(to.picture.height() / to.frame.height() / fromY) };
}

void scalePoints(std::vector<float>& points, SAxisScale s)
{
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        points[i] *= s.x;
        points[i + 1] *= s.y;
    }
}

// Turns stay as they are: the engine turns a region in pixel proportions, and the picture keeps
// its proportions in every frame. An ellipse's own angle is the exception the editors never use
// (theirs is 0): it turns in frame units, and its axes are scaled as if it were 0.
void moveShape(SVxMaskRegion& shape, SAxisScale s)
{
    switch (shape.regionType) {
    case VxMaskRegionEllipse:
        shape.ellipse.centerX *= s.x;
        shape.ellipse.centerY *= s.y;
        shape.ellipse.a *= s.x;
        shape.ellipse.b *= s.y;
        break;
    case VxMaskRegionMirror:
        shape.mirror.centerX *= s.x;
        shape.mirror.centerY *= s.y;
        // The band is as thick as its distance in parts of the frame's height, at any angle.
        shape.mirror.distance *= s.y;
        break;
    default:
        scalePoints(shape.points, s);
        break;
    }
    shape.anchorX *= s.x;
    shape.anchorY *= s.y;
    shape.tx *= s.x;
    shape.ty *= s.y;
}

} // namespace

namespace TNMaskFrames {

STNMaskFrame fittedFrame(const QSizeF& media, const QSizeF& frame)
{
    STNMaskFrame fitted { frame, QSizeF() };
    if (media.isEmpty() || frame.isEmpty())
        return fitted;
    fitted.picture = media.scaled(frame, Qt::KeepAspectRatio);
    return fitted;
}

STNMaskFrame pictureFrame(const QSizeF& picture)
{
    return { picture, picture };
}

CVxRefPtr<CVxMaskGeneratorRegionInfo> moved(
    const CVxMaskGeneratorRegionInfo& region, const STNMaskFrame& from, const STNMaskFrame& to)
{
    CVxRefPtr<CVxMaskGeneratorRegionInfo> result(new CVxMaskGeneratorRegionInfo());
    result->assignRegions(region);
    if (!usable(from) || !usable(to))
        return result;
    const SAxisScale s = axisScale(from, to);
    for (SVxMaskRegion& shape : result->regions())
        moveShape(shape, s);
    return result;
}

} // namespace TNMaskFrames
