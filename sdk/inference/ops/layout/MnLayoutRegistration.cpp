#include "CMnCpuPermute.h"
#include "CMnCpuReshape.h"
#include "CMnCpuShape.h"
#include "CMnCpuSqueeze.h"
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
        addLayoutCreator<CMnCpuPermuteCreator>(MnNet::OpType::Permute);
        addLayoutCreator<CMnCpuReshapeCreator>(MnNet::OpType::Reshape);
        addLayoutCreator<CMnCpuShapeCreator>(MnNet::OpType::Shape);
        addLayoutCreator<CMnCpuSqueezeCreator>(MnNet::OpType::Squeeze);
        addLayoutCreator<CMnCpuTransposeeCreator>(MnNet::OpType::Transpose);
        addLayoutCreator<CMnCpuSqueezeCreator>(MnNet::OpType::Unsqueeze);
    }
} kLayoutRegistration;

} // namespace
