#pragma once

#include "CVxStoryboard3DSceneStore.h"
#include "LoggerTest.h"

#include <memory>
#include <string>

// A store to read descriptions written as XML text, and the error records they left.
class Storyboard3DSceneTest : public LoggerTest {
protected:
    void SetUp() override;

    // The description of the text's "storyboard3d" element; fails the test when there is none.
    std::unique_ptr<CVxStoryboard3DSceneDescription> Read(const std::string& xml, double duration = 5000);
    // "<storyboard3d ...>" with the objects (and a view camera unless they hold a camera) and the
    // other tables.
    static std::string Scene(const std::string& objects, const std::string& tables = std::string(),
        const std::string& rootAttributes = std::string());
    // The records since the last call, one a line.
    static std::string TakeLogged();

    std::unique_ptr<CVxStoryboard3DSceneStore> store = std::make_unique<CVxStoryboard3DSceneStore>();
};
