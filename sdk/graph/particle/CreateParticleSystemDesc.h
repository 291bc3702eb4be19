#pragma once

#include "SVxParticleSystemDesc.h"

#include <memory>

class CVxXmlStreamReader;

// Reads the "particleSystem" element the reader stands on, up to its end element. Never fails:
// each fault is logged and leaves its default or drops its element, so the result may have no
// emitters. The cache is recorded, not used.
std::unique_ptr<SVxParticleSystemDesc> CreateParticleSystemDesc(
    SVxParticleSystemDesc::Cache* cache, CVxXmlStreamReader& reader);
