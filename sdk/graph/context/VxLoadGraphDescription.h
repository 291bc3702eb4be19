#pragma once

#include "CVxGraphRendererData.h"

// The graph of a description file, through the renderer's cache: a cached graph gets one more use;
// otherwise the file is parsed and added. Of two contexts that parse one file at once, the later
// drops its own parse and takes the cached graph, so every graph it returns goes back with the
// cache's Release. Null, with the error logged, when the file cannot be opened or is invalid.
CVxGraph* LoadGraphDescriptionFile(CVxGraphRendererData* rendererData, const CVxString& path);

// The graph of a description text, owned by the caller; null, logged, when it is invalid.
std::unique_ptr<CVxGraph> LoadGraphDescriptionString(CVxGraphRendererData* rendererData, const CVxString& text);
