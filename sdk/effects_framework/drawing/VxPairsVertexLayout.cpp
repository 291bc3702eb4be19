/*
 * Describes interleaved vertices made of two-float attributes: a count of 2 gives a stride of 16
 * bytes with attributes at offsets 0 and 8.
 */
#include "VxPairsVertexLayout_p.h"

#include <vector>

SQelVertexLayout VxPairsVertexLayout(std::int32_t count)
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { 8 * count, QelStepPerVertex, 1 };
    std::vector<SQelVertexAttribute> attributes;
    for (std::int32_t location = 0; location < count; ++location)
        attributes.push_back({ 1, 8 * location, 0, location, -1 });
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(attributes.data(), attributes.data() + attributes.size());
    return layout;
}
