#pragma once

#include "SExpectedDescriptor.h"

std::vector<SExpectedDescriptor> PositionerDescriptors();
std::vector<SExpectedDescriptor> BlurDescriptors();
std::vector<SExpectedDescriptor> DetailDescriptors();
std::vector<SExpectedDescriptor> ColorDescriptors();
std::vector<SExpectedDescriptor> StylizeDescriptors();

// Every family's rows, in the order of the video registry.
std::vector<SExpectedDescriptor> VxExpectedVideoDescriptors();
