#include "MnInputTypes.h"

#include "MnOpParameters.h"
#include "VxcLog.h"

bool hasInputOfType(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, CMnElementType type)
{
    if (!inputs.empty() && inputs[0]->elementType() == type)
        return true;
    VxcLogf("Op %s needs %s input!", modelOpName(op), type == kOperatorInt8 ? "int8" : "float");
    return false;
}
