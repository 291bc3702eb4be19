/*
 * Turns the YUV colour properties of frames into plain numbers and back. Reading and writing both
 * pass the matrix through normalisedMatrix, so callers meet only the three known values, and
 * VxYuvColorCode builds its selector on that.
 */
#include "VxFrameColorProperties.h"

#include "CVxVariant.h"
#include "VxPixelFormatTraits.h"

namespace {

int normalisedMatrix(int matrix)
{
    return matrix == VxYuvMatrixBt601 || matrix == VxYuvMatrixBt2020 ? matrix : VxYuvMatrixBt709;
}

} // namespace

// Either output pointer may be null when the caller wants only the other value; frame must not be.
void VxGetYuvColorSpace(IVxVideoFrame* frame, int* matrix, int* fullRange)
{
    if (matrix)
        *matrix = normalisedMatrix(frame->GetProperty(kVxYuvColorMatrixKey).toInt());
    if (fullRange)
        *fullRange = frame->GetProperty(kVxFullRangeYuvKey).toBool() ? 1 : 0;
}

// Only exactly 1 is stored as full range; any other number is stored as limited.
void VxSetYuvColorSpace(IVxVideoFrame* frame, int matrix, int fullRange)
{
    frame->SetProperty(kVxYuvColorMatrixKey, CVxVariant(normalisedMatrix(matrix)));
    frame->SetProperty(kVxFullRangeYuvKey, CVxVariant(fullRange == 1));
}

void VxCopyYuvColorSpace(IVxVideoFrame* source, IVxVideoFrame* destination)
{
    // Both formats are checked, so an RGB frame neither supplies nor receives a YUV description.
    if (!VxIsYuvPixelFormat(source->GetPixelFormat()) || !VxIsYuvPixelFormat(destination->GetPixelFormat()))
        return;
    int matrix = 0;
    int fullRange = 0;
    VxGetYuvColorSpace(source, &matrix, &fullRange);
    VxSetYuvColorSpace(destination, matrix, fullRange);
}

int VxYuvColorCode(IVxVideoFrame* frame)
{
    int matrix = 0;
    int fullRange = 0;
    VxGetYuvColorSpace(frame, &matrix, &fullRange);
    // The selector's order differs from the enum's: BT.709 is 0 there and 2 here. Full range adds
    // 3, so full-range BT.2020 gives 3 + 3 = 6.
    const int limitedCode = matrix == VxYuvMatrixBt601 ? 1 : matrix == VxYuvMatrixBt2020 ? 3 : 2;
    return fullRange ? limitedCode + 3 : limitedCode;
}
