#include "CMnCpuEltwiseInt8_p.h"
#include "CMnCpuFloatToInt8_p.h"
#include "CMnCpuInt8ToFloat_p.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SInt8Registration {
    SInt8Registration()
    {
        CMnCpuBackend::addCreator(
            static_cast<int>(MnNet::OpType::FloatToInt8), std::make_unique<CMnCpuFloatToInt8Creator>());
        CMnCpuBackend::addCreator(
            static_cast<int>(MnNet::OpType::Int8ToFloat), std::make_unique<CMnCpuInt8ToFloatCreator>());
        CMnCpuBackend::addCreator(
            static_cast<int>(MnNet::OpType::EltwiseInt8), std::make_unique<CMnCpuEltwiseInt8Creator>());
    }
} kInt8Registration;

} // namespace
