#include "VxcConversionKernels_p.h"

VxcConversionKernel VxcFindConversionKernel(int /*sourceFormat*/, int /*targetFormat*/)
{
    // No kernel is built in yet, so every direct step is refused as not supported.
    return nullptr;
}
