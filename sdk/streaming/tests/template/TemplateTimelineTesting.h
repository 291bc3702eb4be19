#pragma once

// Test-only: a streaming context in a home of the test's own, template folders written at test
// time and media made for them. The text test main makes the GUI application that caption
// layouts need.

#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "CVxTemplateTimelineBuilder.h"
#include "LoggerTest.h"
#include "SVxTemplateDesc.h"

#include <string>

// The model object's bookkeeping attachment of the key, empty when it has none.
inline std::string attachment(const CVxProjObject& object, const char* key)
{
    return object.getTemplateAttachment(CVxString(key)).toStdString();
}

class TemplateTimelineTest : public LoggerTest {
protected:
    static constexpr std::int64_t kSecond = 1000000;

    // Media every test may name: "clip.mp4" (10 s), "short.mp4" (2 s), "still.png", "tone.m4a" (4 s).
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The path of one of the shared media files.
    static std::string mediaPath(const std::string& name);
    // Writes folder/template.xml (made with its folder) with the root attributes, the timeline's
    // children and the footages, and copies the named media into the folder.
    std::string writeTemplate(const std::string& folder, const std::string& rootAttributes,
        const std::string& timeline, const std::string& footages, const std::vector<std::string>& media = {}) const;
    SVxTemplateDesc parsed(const std::string& folder) const;
    // Writes a file below the home, its folder made.
    void makeDescription(const std::string& path, const std::string& contents) const;
    // The timeline built from the description; log receives what it logged.
    CVxRefPtr<CVxProjTimeline> build(
        SVxTemplateDesc& desc, const SVxTemplateBuildOptions& options = {}, std::string* log = nullptr);
    // The folder an installed package of the type and id lives in, made.
    std::string installedFolder(int assetType, const std::string& id) const;

    CTemporaryFolder home;
    CVxStreamingContext* context = nullptr;

private:
    CEnvironmentGuard m_environment;
};
