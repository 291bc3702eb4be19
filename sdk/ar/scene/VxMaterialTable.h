#pragma once

#include "CVxMaterialInfoFile.h"
#include "CVxString.h"
#include "CVxXmlStreamReader.h"
#include "VxStringHash.h"

#include <map>
#include <memory>
#include <unordered_map>

// The "materialTable" of a 3D scene that an AR scene or a makeup package names: material files that
// override the materials of the scene's models.

struct SVxMaterialTableEntry {
    CVxString id;
    CVxString source;
};
// By material id.
using VxMaterialTable = std::map<CVxString, SVxMaterialTableEntry>;
// By the complete base name of the material id.
using VxMaterialFiles = std::unordered_map<CVxString, std::unique_ptr<CVxMaterialInfoFile>>;

// The "material" children of the element the reader is on, up to its end; the first of an id wins.
void VxReadMaterialTable(CVxXmlStreamReader& reader, VxMaterialTable* table);
// The table's files that stay inside the folder and hold a material; the first of a name wins.
VxMaterialFiles VxLoadMaterialFiles(const CVxString& folder, const VxMaterialTable& table);
