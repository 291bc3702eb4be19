#pragma once

#include "ARSceneTest.h"
#include "ARSceneTestHost.h"
#include "CVxARSceneContext_p.h"
#include "RecordingAudioPlayers.h"

#include <string>
#include <utility>
#include <vector>

// A tracked face of a scripted frame.
struct SARSceneTestFace {
    std::int32_t id;
    std::vector<std::pair<const char*, float>> actions; // by face action name
    bool posed = true;
};

// An AR scene context on a test host whose audio player records, fed scripted detections.
class ARSceneContextTest : public ARSceneTest {
protected:
    using SFace = SARSceneTestFace;

    void TearDown() override;

    // "<arscene>children</arscene>" as the context's description.
    void Use(const std::string& children, bool* changed = nullptr);
    // The context without description.
    void Unload() { context->loadDescription(&host, CVxString()); }
    // One frame of the event manager at time with the faces.
    void Evaluate(std::int32_t time, const std::vector<SFace>& faces = {});
    // The detector's index of the face action.
    std::int32_t ActionIndex(const char* name) const;
    // The names of the sounds and music played since the last call, in order.
    std::vector<std::string> Played();
    const CVxARSceneEffect* Sub(const char* name) const;

    CAudioCalls calls;
    CARSceneTestHost host { registry, RecordingPlayerMakers(calls) };
    CVxComPtr<CVxARSceneContext> context { new CVxARSceneContext(nullptr) };
    SVxHumanDetectionData detection;
    std::vector<std::int32_t> posedFaces;
};
