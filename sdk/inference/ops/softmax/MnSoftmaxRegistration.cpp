#include "CMnCpuSoftmax.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SSoftmaxRegistration {
    SSoftmaxRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Softmax), std::make_unique<CMnCpuSoftmaxCreator>());
    }
} kSoftmaxRegistration;

} // namespace
