#include "CMnCpuBinaryOpCreator.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SBinaryRegistration {
    SBinaryRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::BinaryOp), std::make_unique<CMnCpuBinaryOpCreator>());
    }
} kBinaryRegistration;

} // namespace
