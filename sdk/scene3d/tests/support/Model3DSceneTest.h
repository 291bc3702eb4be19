#pragma once

#include "CTemporaryFolder.h"
#include "CVx3DModelScene.h"
#include "LoggerTest.h"
#include "Model3DFiles.h"

#include <memory>
#include <string>

// Model files written into a folder of the test's own, imported, and the records they left.
class Model3DSceneTest : public LoggerTest {
protected:
    void SetUp() override;

    // Writes the scene as "gltf2", "glb2" or "obj" by the name's extension; the path of the file.
    CVxString WriteModel(const Model3DFiles::SScene& scene, const std::string& name);
    std::unique_ptr<CVx3DModelScene> Import(const CVxString& path, std::uint32_t flags = 0,
        const CVxString* layerTexts = nullptr, CVxThreadPool* pool = nullptr);
    // The records since the last call, one a line.
    static std::string TakeLogged();
    // The records since the last call that contain the text.
    static std::string TakeLoggedWith(const std::string& text);

    CTemporaryFolder folder;
};
