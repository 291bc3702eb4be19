#include "CMnConvolutionFactory.h"

#include "MnConvolutionChooser.h"

CMnExecution* CMnConvolutionFactory::OnCreate(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& outputs, const MnNet::Op* op, CMnBackend* backend) const
{
    return createConvolutionExecution(inputs, outputs, op, backend);
}
