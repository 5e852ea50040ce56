#pragma once
// The renderer's draw targets: a colour and depth buffer for the window's picture or an
// offscreen view, multisampled when the driver affords it.
#include "engine/render/backends/gl.h"

namespace engine::gfx {

// A colour + depth target. Multisampled, it resolves into a single-sample copy (a
// renderbuffer for the window, a texture for offscreen views); without samples it draws
// straight into that copy, which saves a full-screen blit per frame.
struct Target {
    int width = 0, height = 0, samples = 0;
    int wanted = -1;  // the samples asked for (the driver may have given fewer)
    bool texture = false;
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0;

    void Release() {
        if (msFbo && msFbo != resolveFbo) glDeleteFramebuffers(1, &msFbo);
        if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
        if (msColor) glDeleteRenderbuffers(1, &msColor);
        if (msDepth) glDeleteRenderbuffers(1, &msDepth);
        if (resolveColor) {
            if (texture) glDeleteTextures(1, &resolveColor);
            else glDeleteRenderbuffers(1, &resolveColor);
        }
        msFbo = msColor = msDepth = resolveFbo = resolveColor = 0;
        width = height = 0;
    }

    // The single-sample colour buffer on the bound framebuffer.
    void AttachResolveColor(int w, int h) {
        if (texture) {
            glGenTextures(1, &resolveColor);
            glBindTexture(GL_TEXTURE_2D, resolveColor);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
        } else {
            glGenRenderbuffers(1, &resolveColor);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        }
    }

    // (Re)creates the buffers for a new size; false when the driver refuses them.
    bool Ensure(int w, int h, int wantSamples, bool asTexture) {
        if (w == width && h == height && asTexture == texture && msFbo && wantSamples == wanted) return true;
        Release();
        width = w;
        height = h;
        texture = asTexture;
        wanted = wantSamples;
        if (wantSamples <= 0) {
            samples = 0;
            glGenFramebuffers(1, &resolveFbo);
            msFbo = resolveFbo;
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
            AttachResolveColor(w, h);
            glGenRenderbuffers(1, &msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
            return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        for (int s = wantSamples; s >= 0; s = s > 0 ? 0 : -1) {
            samples = s;
            glGenFramebuffers(1, &msFbo);
            glGenRenderbuffers(1, &msColor);
            glGenRenderbuffers(1, &msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) break;
            glDeleteFramebuffers(1, &msFbo);
            glDeleteRenderbuffers(1, &msColor);
            glDeleteRenderbuffers(1, &msDepth);
            msFbo = msColor = msDepth = 0;
        }
        if (!msFbo) return false;
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        AttachResolveColor(w, h);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void Resolve() {
        if (msFbo == resolveFbo) return;  // drawn in place
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
};

}  // namespace engine::gfx
