#include "CMnCpuEltwise.h"
#include "CMnCpuScale.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SEltwiseRegistration {
    SEltwiseRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Eltwise), std::make_unique<CMnCpuEltwiseCreator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Scale), std::make_unique<CMnCpuScaleCreator>());
    }
} kEltwiseRegistration;

} // namespace
