#pragma once
// The platform of tests and tools: no window, no sound card, fixed frame steps.
#include <memory>

#include "engine/platform/platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(float frameDelta = 1.0f / 60.0f) : frameDelta_(frameDelta) {}
    bool Init(std::string&) override { return true; }
    float Poll(PlatformEvents& events) override;
    void Present(Scene&) override {}
    float frameDelta() const { return frameDelta_; }

private:
    float frameDelta_;
};

}  // namespace engine
