#include "CMnCpuBatchToSpaceND_p.h"
#include "CMnCpuConcat.h"
#include "CMnCpuConst.h"
#include "CMnCpuPadding_p.h"
#include "CMnCpuPermute.h"
#include "CMnCpuReshape.h"
#include "CMnCpuShape.h"
#include "CMnCpuSlice.h"
#include "CMnCpuSpaceToBatchND_p.h"
#include "CMnCpuSqueeze.h"
#include "CMnCpuStridedSlice.h"
#include "CMnCpuTranspose.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

template <typename Creator> void addLayoutCreator(MnNet::OpType type)
{
    CMnCpuBackend::addCreator(static_cast<int>(type), std::make_unique<Creator>());
}

const struct SLayoutRegistration {
    SLayoutRegistration()
    {
        addLayoutCreator<CMnCpuBatchToSpaceNDCreator>(MnNet::OpType::BatchToSpaceND);
        addLayoutCreator<CMnCpuConcatCreator>(MnNet::OpType::Concat);
        addLayoutCreator<CMnCpuConstCreator>(MnNet::OpType::Const);
        addLayoutCreator<CMnCpuPaddingCreator>(MnNet::OpType::Padding);
        addLayoutCreator<CMnCpuPermuteCreator>(MnNet::OpType::Permute);
        addLayoutCreator<CMnCpuReshapeCreator>(MnNet::OpType::Reshape);
        addLayoutCreator<CMnCpuShapeCreator>(MnNet::OpType::Shape);
        addLayoutCreator<CMnCpuSliceCreator>(MnNet::OpType::Slice);
        addLayoutCreator<CMnCpuSpaceToBatchNDCreator>(MnNet::OpType::SpaceToBatchND);
        addLayoutCreator<CMnCpuSqueezeCreator>(MnNet::OpType::Squeeze);
        addLayoutCreator<CMnCpuStridedSliceCreator>(MnNet::OpType::StridedSlice);
        addLayoutCreator<CMnCpuTransposeeCreator>(MnNet::OpType::Transpose);
        addLayoutCreator<CMnCpuConstCreator>(MnNet::OpType::TrainableParam);
        addLayoutCreator<CMnCpuSqueezeCreator>(MnNet::OpType::Unsqueeze);
    }
} kLayoutRegistration;

} // namespace
