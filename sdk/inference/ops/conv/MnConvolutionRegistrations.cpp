#include "CMnConvolutionFactory.h"
#include "CMnCpuConvInt8.h"
#include "CMnCpuConvolutionDepthwise.h"
#include "CMnCpuDepthwiseConvInt8.h"
#include "NetModel_generated.h"

// The convolutions' creators, registered before main: nothing refers to this file, so it is linked
// as an object into every program that links the library.
namespace {

const struct SConvolutionRegistrations {
    SConvolutionRegistrations()
    {
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::Convolution), std::make_unique<CMnConvolutionFactory>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::ConvolutionDepthwise),
            std::make_unique<CMnCpuConvolutionDepthwiseCreator>());
        CMnCpuBackend::addCreator(static_cast<int>(MnNet::OpType::ConvInt8), std::make_unique<CMnCpuConvInt8Creator>());
        CMnCpuBackend::addCreator(
            static_cast<int>(MnNet::OpType::DepthwiseConvInt8), std::make_unique<CMnCpuDepthwiseConvInt8Creator>());
    }
} kConvolutionRegistrations;

} // namespace
