#include "CMnCpuInterp.h"
#include "CMnCpuResize.h"
#include "NetModel_generated.h"

// Registered before main: nothing refers to this file, so it is linked as an object into every
// program that links the library.
namespace {

const struct SResizeRegistration {
    SResizeRegistration()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Interp), std::make_unique<CMnCpuInterpCreator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Resize), std::make_unique<CMnCpuResizeCreator>());
    }
} kResizeRegistration;

} // namespace
