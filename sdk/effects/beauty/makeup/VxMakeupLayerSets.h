#pragma once

#include "SVxMakeupLayers.h"

#include <vector>

class IVxMakeupContext;
struct SVxMakeupType;

// One type's layers for a frame: from the custom makeup or from a package.
struct SVxMakeupLayerSetEntry {
    const SVxMakeupType* type = nullptr;
    const SVxMakeupPackageLayerSet* packageSet = nullptr;
    const SVxCustomMakeupLayerSet* customSet = nullptr;
    bool custom = false;
};

// The types' layer sets in drawing order: a type whose bit is set in mask takes the custom makeup's
// set (and none when it has none), any other the compound package's or else its own package's.
// The caller holds the context's lock for as long as it uses the entries.
std::vector<SVxMakeupLayerSetEntry> VxSelectMakeupLayerSets(IVxMakeupContext* context, std::int32_t mask);
