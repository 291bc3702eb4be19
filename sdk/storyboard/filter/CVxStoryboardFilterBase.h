#pragma once

// The root of the storyboard filters, so that they are deleted through one base.
class CVxStoryboardFilterBase {
public:
    CVxStoryboardFilterBase() = default;
    CVxStoryboardFilterBase(const CVxStoryboardFilterBase&) = delete;
    CVxStoryboardFilterBase& operator=(const CVxStoryboardFilterBase&) = delete;
    virtual ~CVxStoryboardFilterBase() = default;
};
