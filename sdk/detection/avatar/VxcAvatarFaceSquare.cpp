#include "VxcAvatarFaceSquare.h"

#include <algorithm>

SVxcRect VxcSquareAvatarFace(const std::int32_t faceRect[4], int width, int height)
{
    // 64 bits: a rectangle of the caller's may span any two 32-bit values.
    std::int64_t left = faceRect[0];
    std::int64_t top = faceRect[1];
    const std::int64_t dx = std::int64_t(faceRect[2]) - left;
    const std::int64_t dy = std::int64_t(faceRect[3]) - top;
    const std::int64_t side = std::max(dx, dy);
    left += (dx - side) / 2;
    top += (dy - side) / 2;
    std::int64_t right = left + side;
    std::int64_t bottom = top + side;
    if (left < 0) {
        left = 0;
        right = side;
    }
    if (top < 0) {
        top = 0;
        bottom = side;
    }
    if (right > width - 1) {
        right = width - 1;
        left = std::max<std::int64_t>(0, width - 1 - side);
    }
    if (bottom > height - 1) {
        bottom = height - 1;
        top = std::max<std::int64_t>(0, height - 1 - side);
    }
    left = left < 0 ? 0 : left & ~std::int64_t(1);
    top = top < 0 ? 0 : top & ~std::int64_t(1);
    right = (right & 1) ? right : right - 1;
    bottom = (bottom & 1) ? bottom : bottom - 1;
    return { static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom) };
}
