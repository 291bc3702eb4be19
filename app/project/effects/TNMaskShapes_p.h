#pragma once

#include "CVxMaskGeneratorRegionInfo.h"

class CVxXmlStreamAttributes;
class CVxXmlStreamWriter;

// One "maskShape" element per shape of a region, in list order.
void writeMaskShapes(CVxXmlStreamWriter& writer, const CVxMaskGeneratorRegionInfo& region);
// The shape of a "maskShape" element's attributes: members it does not give are 0, the scales 1.
SVxMaskRegion readMaskShape(const CVxXmlStreamAttributes& attributes);
