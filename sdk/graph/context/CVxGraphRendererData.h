#pragma once

#include "CVxGraphDescriptionCache.h"
#include "CVxGraphParamRegistry.h"
#include "CVxRefCountedObjBase.h"

// What the contexts of one graph renderer share: the templates of the graph effects and the graphs
// loaded from files. Counted, so that a context keeps the data of the renderer that loaded its
// graph even when that renderer goes first.
class CVxGraphRendererData final : public CVxRefCountedObjBase {
public:
    CVxGraphParamRegistry* paramRegistry() { return &m_registry; }
    CVxGraphDescriptionCache* descriptionCache() { return &m_cache; }

private:
    ~CVxGraphRendererData() override = default;

    CVxGraphParamRegistry m_registry;
    // Declared after the registry so that it goes first: graphs hold sets of its templates.
    CVxGraphDescriptionCache m_cache;
};
