/*
 * Converts the parts in order, so "1,,x,2" gives 1, 0, 2.
 */
#include "VxLensNumberList_p.h"

#include "CVxStringRef.h"

std::vector<float> VxLensNumberList(const CVxString& text)
{
    std::vector<float> numbers;
    for (const CVxStringRef& part : text.splitRef(CVxChar(','), CVxString::DropEmpty))
        numbers.push_back(part.toFloat());
    return numbers;
}
