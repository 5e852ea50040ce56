#include "engine/render/backends/gles3_programs.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/render/backends/gles3_renderer.h"
#include "engine/render/program_cache_file.h"

namespace engine::gfx {
namespace {

GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error, bool retrievable) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    if (retrievable) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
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
    for (const ProgramSlot& s : slots)
        if (!(*s.program = Link(s.vs, s.fs, error, !path.empty()))) return false;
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
    if (!WriteProgramCache(path, key, binaries)) LogWarning("render: the shader cache cannot be written to " + path);
    return true;
}

}  // namespace engine::gfx
