#include "CMnCpuRelu.h"
#include "CMnCpuRelu6.h"
#include "CMnCpuSigmoid.h"
#include "NetModel_generated.h"

// The activations' creators, registered before main: nothing refers to this file, so it is linked
// as an object into every program that links the library.
namespace {

const struct SActivationRegistrations {
    SActivationRegistrations()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::ReLU), std::make_unique<CMnCpuReluCreator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::PReLU), std::make_unique<CMnCpuReluCreator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::ReLU6), std::make_unique<CMnCpuRelu6Creator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Sigmoid), std::make_unique<CMnCpuSigmoidCreator>());
    }
} kActivationRegistrations;

} // namespace
