/*
 * Tells whether the first display output is in PQ BT.2020 by fetching the first adapter's outputs
 * and judging the list separately; a failed query, an empty list or an unknown colour space means
 * no.
 */
#include "VxIsHdrDisplay.h"

#include "VxDisplayOutputs.h"

bool VxIsHdrFirstOutput(const std::vector<SVxDisplayOutput>& outputs)
{
    if (outputs.empty())
        return false;
    for (const SVxDisplayOutput& output : outputs) {
        if (!output.described)
            return false;
    }
    const SVxDisplayOutput& first = outputs.front();
    return first.colorSpaceKnown && first.colorSpace == VxDisplayColorSpacePq2020;
}

bool VxIsHdrDisplay()
{
    std::vector<SVxDisplayOutput> outputs;
    if (!VxFirstAdapterOutputs(&outputs))
        return false;
    return VxIsHdrFirstOutput(outputs);
}
