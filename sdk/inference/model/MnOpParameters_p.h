#pragma once

#include "NetModel_generated.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// What a creator checks of an op before it reads the op's parameters in place: the union member of
// its table and the length of every array it will read. Each refusal logs one line naming the op.

inline const char* modelOpName(const MnNet::Op* op)
{
    return op && op->name() ? op->name()->c_str() : "";
}

void logMissingParameters(const MnNet::Op* op, const char* table);
void logShortValues(const MnNet::Op* op, std::int64_t held, std::int64_t needed, const char* field);

// The product of the factors of a table's shape, the number of values it needs; the largest count
// when a model's factors overflow it, since no array holds that many.
std::int64_t valueCount(std::initializer_list<std::int64_t> factors);

// The op's parameter table when its union holds that member, else null after
// "Op %s has no %s parameters!".
template <typename Table> const Table* opParameters(const MnNet::Op* op)
{
    constexpr MnNet::OpParameter member = MnNet::OpParameterTraits<Table>::enum_value;
    if (op->main_type() == member && op->main())
        return static_cast<const Table*>(op->main());
    logMissingParameters(op, MnNet::EnumNameOpParameter(member));
    return nullptr;
}

// True when the array holds at least `count` values; else false after
// "Op %s has %lld %s values where %lld are needed!" (an absent array has none).
template <typename Value>
bool hasValues(const MnNet::Op* op, const flatbuffers::Vector<Value>* values, std::int64_t count, const char* field)
{
    const std::int64_t held = values ? static_cast<std::int64_t>(values->size()) : 0;
    if (held >= count)
        return true;
    logShortValues(op, held, count, field);
    return false;
}
