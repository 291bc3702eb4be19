#pragma once

#include "CVxAppFxDesc.h"
#include "CVxByteArray.h"

#include <memory>
#include <unordered_map>
#include <vector>

// The public effect vocabulary: display names to the factories of their descriptor classes, one
// registry for video and one for audio. Filled once on first use and only read afterwards, so any
// thread may use them without a lock.

using VxAppFxFactory = std::unique_ptr<CVxAppFxDesc> (*)();

struct SVxAppFxRegistry {
    // Registry order.
    std::vector<CVxByteArray> names;
    std::unordered_map<CVxByteArray, VxAppFxFactory> factories;
};

const SVxAppFxRegistry& VxVideoAppFxRegistry();
const SVxAppFxRegistry& VxAudioAppFxRegistry();

// Exact bytes up to the NUL. Null name: null without a message; a name the registry does not hold
// logs "Unrecognized AppFx: <name>". Otherwise the factory's result.
std::unique_ptr<CVxAppFxDesc> createAppFxDescByName(const char* name, const SVxAppFxRegistry& registry);
std::unique_ptr<CVxAppFxDesc> createVideoAppFxDesc(const char* name);
std::unique_ptr<CVxAppFxDesc> createAudioAppFxDesc(const char* name);

// Appends every display name in registry order; the list is not cleared first.
void listVideoAppFxNames(std::vector<CVxByteArray>* names);
void listAudioAppFxNames(std::vector<CVxByteArray>* names);
