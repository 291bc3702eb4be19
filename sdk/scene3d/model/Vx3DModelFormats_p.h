#pragma once

#include "CVxString.h"

namespace Assimp {
class Importer;
}

// The model formats read here: glTF (text and binary, versions 1 and 2), OBJ and FBX. Each reader
// Assimp has is code that a model file reaches, so the others are not kept.
enum class EVx3DModelFormat { Gltf, Glb, Obj, Fbx, Other };

// By the name's extension, in any case.
EVx3DModelFormat Vx3DModelFormatOf(const CVxString& path);
// Drops every reader of the importer that reads none of the formats, so that a file which names
// one format but holds another meets no other reader either.
void Vx3DKeepModelReaders(Assimp::Importer& importer);
