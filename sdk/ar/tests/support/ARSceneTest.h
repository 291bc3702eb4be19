#pragma once

#include "CVxARSceneDescription.h"
#include "CVxARSceneRegistry.h"
#include "LoggedFileTest.h"

#include <memory>
#include <string>

// Descriptions written as "arscene" files into a folder of the test's own, read through one
// registry, and the records they left.
class ARSceneTest : public LoggedFileTest {
protected:
    // The description of the file "scene/scene.arscene" holding the document.
    std::unique_ptr<CVxARSceneDescription> LoadDocument(const std::string& document);
    // "<arscene rootAttributes>children</arscene>" read as a file.
    std::unique_ptr<CVxARSceneDescription> Load(const std::string& children, const std::string& rootAttributes = "");
    // The sub-effect of the name when it is of that kind, else null.
    template <typename Kind> static const Kind* Effect(const CVxARSceneDescription& description, const char* name)
    {
        return dynamic_cast<const Kind*>(description.findEffect(CVxString(name)));
    }

    CVxARSceneRegistry registry;
};
