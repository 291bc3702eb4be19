#include "MnInt8Geometry_p.h"

#include "VxcLog.h"

bool int8Geometry(const CMnTensor& tensor, SInt8Geometry& geometry)
{
    if (tensor.format() != CMnDimensionFormat::NC4HW4 || tensor.dimensions() < 2)
        return false;
    geometry.batches = tensor.extent(0);
    geometry.channels = tensor.extent(1);
    geometry.units = (geometry.channels + 3) / 4;
    geometry.plane = 1;
    for (int i = 2; i < tensor.dimensions(); ++i)
        geometry.plane *= tensor.extent(i);
    geometry.batchStride = tensor.stride(0);
    return true;
}

int int8Channels(const std::vector<CMnTensor*>& inputs)
{
    return !inputs.empty() && inputs[0]->dimensions() >= 2 ? inputs[0]->extent(1) : 0;
}

CMnErrorCode checkInt8Tensors(
    const std::vector<CMnTensor*>& tensors, const std::vector<CMnElementType>& types, int scaleCount)
{
    SInt8Geometry first;
    bool fits = tensors.size() == types.size() && !tensors.empty() && int8Geometry(*tensors[0], first);
    for (std::size_t i = 0; fits && i < tensors.size(); ++i) {
        SInt8Geometry geometry;
        fits = tensors[i] && int8Geometry(*tensors[i], geometry) && tensors[i]->elementType() == types[i]
            && tensors[i]->shape() == tensors[0]->shape();
    }
    if (!fits || first.channels > scaleCount) {
        VxcLogf("Int8 operators need NC4HW4 tensors of one shape and %d channels at most!", scaleCount);
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}
