#pragma once

#include "NetModel_generated.h"
#include "VxcLog.h"

// The op's parameter table when its union holds the member the rule reads; null, after a log line
// naming the op and the table, otherwise.
template <typename Table> const Table* shapeParameters(const MnNet::Op* op)
{
    constexpr MnNet::OpParameter member = MnNet::OpParameterTraits<Table>::enum_value;
    if (op->main_type() == member && op->main())
        return static_cast<const Table*>(op->main());
    VxcLogf("Op %s has no %s parameters for its shape!", op->name() ? op->name()->c_str() : "",
        MnNet::EnumNameOpParameter(member));
    return nullptr;
}
