#pragma once
// The GLES 3.0 / WebGL 2 renderer: draws one gfx::Frame into a target of its own
// (multisampled unless the driver is a software rasterizer, then resolved: that copy is what
// screenshots read) and shows it in the window.
//
// It only uploads and draws: what each pass holds (runs of instances, merged geometry,
// shadows, glows, laid-out labels, masks) is decided when the frame is built. Pass order per
// view: opaque meshes -> sky -> blob shadows -> transparent meshes -> lines -> particles and
// glows -> world sprites -> labels -> the screen overlay. Then the UI, in list order.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/quality_tier.h"

namespace engine::gfx {

class FontAtlas;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshBatches = 0;
    int meshInstances = 0;
    int staticGroups = 0;  // merged meshes of still one-off items (one call each)
    int staticItems = 0;   // the items merged into them
    int movingGroups = 0;  // merged meshes of small moving items, made again each frame
    int movingItems = 0;   // the items merged into them
};

// The file in the cache folder that keeps the linked programs.
inline constexpr const char* kProgramCacheFileName = "shader-programs.bin";

class Gles3Renderer {
public:
    Gles3Renderer();
    ~Gles3Renderer();
    Gles3Renderer(const Gles3Renderer&) = delete;
    Gles3Renderer& operator=(const Gles3Renderer&) = delete;

    // Compiles the shaders and makes the buffers; needs a current GLES 3 context. With a
    // `cacheDir`, the linked programs are kept there and a later Init by the same driver
    // loads them instead of compiling.
    bool Init(std::string& error, const std::string& cacheDir = "");
    // How many programs the last Init loaded from the cache (0: it compiled them).
    int programsFromCache() const;
    double programMs() const;  // what getting the programs took, in milliseconds
    // Draws the frame and copies it to the window's framebuffer (0) at frame.width x height,
    // in its place on the window (frame.placement).
    void Render(const Frame& frame);
    // The last rendered frame as RGBA rows, top row first: the whole window as shown.
    bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height);

    const RenderStats& stats() const { return stats_; }
    int samples() const;
    // What Init chose from the driver (a software rasterizer draws without multisampling).
    const QualityTier& tier() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
};

// Writes RGBA rows (top first) as a PNG; false with a reason when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height,
              std::string& error);

}  // namespace engine::gfx
