/*
 * Asks the four kernel families in turn and returns the first kernel found, or null when none
 * converts the pair.
 */
#include "VxcConversionKernels_p.h"

#include <initializer_list>

VxcConversionKernel VxcFindConversionKernel(int sourceFormat, int targetFormat)
{
    for (auto family : { VxcYuvToRgbKernel, VxcRgbToYuvKernel, VxcYuvRearrangeKernel, VxcRgbRearrangeKernel }) {
        if (const VxcConversionKernel kernel = family(sourceFormat, targetFormat))
            return kernel;
    }
    return nullptr;
}
