/*
 * Sends each piece of text to the string or stream its TextOut was built on, and reads whole files
 * in 4096-byte chunks.
 */
#include "app/text_out.h"

namespace app {

TextOut& TextOut::Out() {
    static TextOut out(stdout);
    return out;
}

TextOut& TextOut::Err() {
    static TextOut err(stderr);
    return err;
}

TextOut& TextOut::operator<<(std::string_view s) {
    if (into_) {
        into_->append(s);
    } else if (file_) {
        std::fwrite(s.data(), 1, s.size(), file_);
        if (!s.empty() && s.back() == '\n') std::fflush(file_);
    }
    return *this;
}

bool ReadFileBytes(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) out.append(chunk, n);
    // fread returns 0 at the end and on an error alike, so ferror decides, asked before fclose.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace app
