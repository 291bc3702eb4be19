/*
 * Returns one of two static matrices, so the caller frees nothing.
 */
#include "VxRowOrderMatrix_p.h"

namespace {

constexpr float kIdentity[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
constexpr float kFlip[9] = { 1, 0, 0, 0, -1, 0, 0, 1, 1 };

} // namespace

const float* VxRowOrderMatrix(bool sameRows)
{
    return sameRows ? kIdentity : kFlip;
}
