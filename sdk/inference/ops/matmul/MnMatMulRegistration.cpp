#include "CMnCpuMatMul.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SMatMulRegistration {
    SMatMulRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::MatMul), std::make_unique<CMnCpuMatMulCreator>());
    }
} kMatMulRegistration;

} // namespace
