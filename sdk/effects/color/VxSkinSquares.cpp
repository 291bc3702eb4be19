#include "VxSkinSquares_p.h"

#include <cmath>

namespace {

constexpr std::size_t kFacePoints = 106;

SVxSkinSquare squareBetween(const CVxPointF& a, const CVxPointF& b)
{
    SVxSkinSquare square;
    square.centerX = std::floor(a.x + (b.x - a.x) * 0.5f);
    square.centerY = std::floor(a.y + (b.y - a.y) * 0.5f);
    square.side = std::floor(std::hypot(b.x - a.x, b.y - a.y) * 0.5f * 0.85f * 2.0f);
    square.weight = square.side * square.side;
    return square;
}

} // namespace

bool VxSkinSquares(const std::vector<CVxPointF>& points, std::array<SVxSkinSquare, 2>* squares)
{
    if (points.size() != kFacePoints)
        return false;
    (*squares)[0] = squareBetween(points[6], points[82]);
    (*squares)[1] = squareBetween(points[83], points[26]);
    return true;
}

bool VxMeanSkinColour(const std::array<std::array<std::uint8_t, 4>, 2>& means,
    const std::array<SVxSkinSquare, 2>& squares, std::array<float, 3>* colour)
{
    const double w1 = squares[0].weight;
    const double w2 = squares[1].weight;
    const double denominator = means[1][3] * w2 + means[0][3] * w1;
    if (!(denominator > 0) || !std::isfinite(denominator))
        return false;
    for (std::size_t c = 0; c < 3; ++c)
        (*colour)[c] = float((means[1][c] * w2 + means[0][c] * w1) / denominator);
    return true;
}
