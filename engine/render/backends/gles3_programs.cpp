#include "engine/render/backends/gles3_programs.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/render/backends/gles3_renderer.h"
#include "engine/render/program_cache_file.h"

namespace engine::gfx {
namespace {

GLuint StartCompile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// A program on its way: its shaders are kept until it is known how the link went, for the log.
struct Pending {
    GLuint program = 0, vs = 0, fs = 0;
};

Pending StartLink(const char* vs, const char* fs, bool retrievable) {
    Pending p{glCreateProgram(), StartCompile(GL_VERTEX_SHADER, vs), StartCompile(GL_FRAGMENT_SHADER, fs)};
    if (retrievable) glProgramParameteri(p.program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(p.program, p.vs);
    glAttachShader(p.program, p.fs);
    glLinkProgram(p.program);
    return p;
}

// Why a program did not link: a shader that does not compile, else the link's own log.
std::string LinkFailure(const Pending& p) {
    char log[2048] = {};
    for (GLuint s : {p.vs, p.fs}) {
        GLint compiled = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            return std::string("shader does not compile: ") + log;
        }
    }
    glGetProgramInfoLog(p.program, sizeof log, nullptr, log);
    return std::string("shaders do not link: ") + log;
}

// Every program is set compiling and linking before any is asked how it went: a driver that
// compiles in the background (a browser's GPU process) then works on them together, and the
// caller waits once, not once for every shader.
bool LinkAll(const std::vector<ProgramSlot>& slots, bool retrievable, std::string& error) {
    std::vector<Pending> pending;
    for (const ProgramSlot& s : slots) pending.push_back(StartLink(s.vs, s.fs, retrievable));
    bool ok = true;
    for (size_t i = 0; i < slots.size(); ++i) {
        const Pending& p = pending[i];
        if (ok) {
            GLint linked = 0;
            glGetProgramiv(p.program, GL_LINK_STATUS, &linked);
            if (!linked) error = LinkFailure(p), ok = false;
        }
        glDeleteShader(p.vs);
        glDeleteShader(p.fs);
        if (ok)
            *slots[i].program = p.program;
        else
            glDeleteProgram(p.program);
    }
    return ok;
}

}  // namespace

bool LinkPrograms(const std::vector<ProgramSlot>& slots, const std::string& cacheDir, int& fromCache,
                  std::string& error) {
    fromCache = 0;
    std::string driver;
    for (GLenum e : {GL_VENDOR, GL_RENDERER, GL_VERSION})
        if (const char* t = reinterpret_cast<const char*>(glGetString(e))) driver += std::string(t) + "\n";
    std::vector<std::string_view> sources;
    for (const ProgramSlot& p : slots) sources.insert(sources.end(), {p.vs, p.fs});
    const uint64_t key = ProgramCacheKey(driver, sources);
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    const std::string path = cacheDir.empty() || formats <= 0 ? "" : cacheDir + "/" + kProgramCacheFileName;
    std::vector<ProgramBinary> cached;
    if (!path.empty() && ReadProgramCache(path, key, slots.size(), cached)) {
        fromCache = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            GLuint p = glCreateProgram();
            glProgramBinary(p, cached[i].format, cached[i].data.data(), GLsizei(cached[i].data.size()));
            GLint ok = 0;
            glGetProgramiv(p, GL_LINK_STATUS, &ok);
            if (!ok) {  // the driver turned it down after all (an update with the same name)
                glDeleteProgram(p);
                break;
            }
            *slots[i].program = p;
            ++fromCache;
        }
        if (fromCache == int(slots.size())) return true;
        for (const ProgramSlot& s : slots)
            if (*s.program) glDeleteProgram(*s.program), *s.program = 0;
        fromCache = 0;
    }
    if (!LinkAll(slots, !path.empty(), error)) return false;
    if (path.empty()) return true;
    std::vector<ProgramBinary> binaries(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        GLint length = 0;
        glGetProgramiv(*slots[i].program, GL_PROGRAM_BINARY_LENGTH, &length);
        if (length <= 0) return true;  // nothing to keep: compile again next time
        binaries[i].data.resize(size_t(length));
        GLenum format = 0;
        glGetProgramBinary(*slots[i].program, length, nullptr, &format, binaries[i].data.data());
        binaries[i].format = format;
    }
    if (!WriteProgramCache(path, key, binaries))
        LogWarning("render: the shader cache cannot be written to " + path);
    return true;
}

}  // namespace engine::gfx
