#include "CVxGaussianBlur_p.h"

CVxGaussianBlur::CVxGaussianBlur()
    : CVxSeparableBlur(ComputeGaussianKernel)
{
}
