#pragma once

#include "LoggerTest.h"
#include "SVxParticleSystemDesc.h"

#include <memory>
#include <string>

// Reads particle descriptions written as XML text, and the error records they left.
class ParticleTest : public LoggerTest {
protected:
    void SetUp() override;

    // The description of the text's first "particleSystem" element.
    static std::unique_ptr<SVxParticleSystemDesc> Read(const std::string& xml);
    // A 200 x 100 scene holding the emitters.
    static std::string System(const std::string& emitters);
    // The first emitter of a scene holding one emitter with these attributes and children (a
    // source is added unless the attributes name one); null when it was dropped.
    std::unique_ptr<SVxParticleSystemDesc> ReadEmitter(const std::string& attributes, const std::string& children = "");
    static std::string TakeLogged();
};
