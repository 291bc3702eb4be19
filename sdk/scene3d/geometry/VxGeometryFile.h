#pragma once

#include "CVx3DGeometryCustom.h"
#include "CVxString.h"

#include <memory>
#include <vector>

// Every drawable mesh of a CGE geometry file as geometry, in file order. False when the path is
// empty, the file cannot be read or its table is short; meshes that cannot be drawn are skipped
// with a message and the others kept.
bool VxLoadGeometryFile(const CVxString& path, std::vector<std::unique_ptr<CVx3DGeometryCustom>>* geometries);
