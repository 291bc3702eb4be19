#pragma once

#include "ARSceneTest.h"
#include "ARSceneTestHost.h"
#include "CVxARSceneContext_p.h"
#include "CVxARSceneDescription.h"
#include "CVxStringRef.h"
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

// An AR scene context on a test host whose audio player records, fed scripted detections. Fixture
// has the folder of written files (files) and the description registry (registry).
template <typename Fixture> class ARSceneContextTestOf : public Fixture {
protected:
    using SFace = SARSceneTestFace;

    void TearDown() override
    {
        context->Cleanup(nullptr, nullptr, nullptr);
        context.reset();
        Fixture::TearDown();
    }

    // "<arscene>children</arscene>" as the context's description.
    void Use(const std::string& children, bool* changed = nullptr)
    {
        context->loadDescription(
            &host, this->files.Write("scene/scene.arscene", "<arscene>" + children + "</arscene>"), changed);
    }
    // The context without description.
    void Unload() { context->loadDescription(&host, CVxString()); }
    // One frame of the event manager at time with the faces.
    void Evaluate(std::int32_t time, const std::vector<SFace>& faces = {})
    {
        detection.faces.resize(faces.size());
        posedFaces.clear();
        for (std::size_t i = 0; i < faces.size(); ++i) {
            SVxFaceDetection& face = detection.faces[i];
            face.id = faces[i].id;
            face.faceActions.fill(0);
            for (const auto& [name, value] : faces[i].actions)
                face.faceActions.at(std::size_t(ActionIndex(name))) = value;
            if (faces[i].posed)
                posedFaces.push_back(face.id);
        }
        context->evaluateEvents({ time, &detection, &posedFaces });
    }
    // The detector's index of the face action.
    std::int32_t ActionIndex(const char* name) const
    {
        const CVxString text(name);
        return this->registry.faceActionDetectorIndex(
            this->registry.faceActionType(CVxStringRef(&text, 0, text.size())));
    }
    // The base names of the sounds and music played since the last call, in order.
    std::vector<std::string> Played()
    {
        host.player.stopAll(true);
        std::vector<std::string> played;
        for (const std::string& call : calls.taken()) {
            const std::string prefix = call.rfind("sound play ", 0) == 0 ? "sound play " : "music play ";
            if (call.rfind(prefix, 0) != 0)
                continue;
            const std::string path = call.substr(prefix.size(), call.rfind(' ') - prefix.size());
            const std::string file = path.substr(path.rfind('/') + 1);
            played.push_back(file.substr(0, file.rfind('.')));
        }
        return played;
    }
    const CVxARSceneEffect* Sub(const char* name) const { return context->description()->findEffect(CVxString(name)); }

    CAudioCalls calls;
    // What the recording particle contexts of a test were told, up to their release at tear-down.
    std::vector<std::string> particleLog;
    CARSceneTestHost host { this->registry, RecordingPlayerMakers(calls) };
    CVxComPtr<CVxARSceneContext> context { new CVxARSceneContext(nullptr) };
    SVxHumanDetectionData detection;
    std::vector<std::int32_t> posedFaces;
};

using ARSceneContextTest = ARSceneContextTestOf<ARSceneTest>;
