#pragma once

#include "IVxTextTrackDrawingHost.h"
#include "SVxTextTrackContext.h"
#include "SVxTextTrackState.h"

#include <algorithm>
#include <map>
#include <string>

// The storyboard effect as the drawing sees it: names resolve inside "/package/" as the
// storyboard's resolver does ('\' read as '/', nothing leaving the folder), images come from a
// table, blend modes pass through.
class CTestDrawingHost : public IVxTextTrackDrawingHost {
public:
    CVxString CharTimingList() override { return timingList; }
    bool KaraokeOverInDuration() override { return false; }
    CVxExpressionVarCtx* ExpressionVariables() override { return nullptr; }
    CVxString ImagePath(const CVxString& name) override
    {
        const std::string plain = name.toStdString();
        std::string path = plain;
        std::replace(path.begin(), path.end(), '\\', '/');
        if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
            return CVxString();
        return CVxString::fromUtf8(("/package/" + path).c_str());
    }
    CVxRefPtr<CQelTexture> ImageTexture(const CVxString& path, double) override
    {
        const auto found = images.find(path.toStdString());
        return found == images.end() ? CVxRefPtr<CQelTexture>() : found->second;
    }
    std::int32_t MapBlendMode(std::int32_t storyboardBlendMode, std::int32_t) override
    {
        return storyboardBlendMode == 0 ? 1 : storyboardBlendMode;
    }
    SVxTextTrackContext* FindTextTrackContext(const SVxTextTrackState&) override { return textContext; }

    CVxString timingList;
    std::map<std::string, CVxRefPtr<CQelTexture>> images;
    SVxTextTrackContext* textContext = nullptr;
};
