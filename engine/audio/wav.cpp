/*
 * Builds the 44-byte header and the 16-bit samples in memory, then writes one after the other. The
 * size check runs before the file is opened, so a clip that is too long leaves an existing file
 * untouched. A failed write or close removes the partial file.
 */
#include "engine/audio/wav.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {
void Put16(std::vector<unsigned char>& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
void PutTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path, std::string& error) {
    std::vector<int16_t> pcm = clip.ToInt16();
    uint64_t dataBytes = uint64_t(pcm.size()) * 2;
    // Leaves room for the 36 added below, so the RIFF size still fits in 32 bits.
    if (dataBytes > 0xFFFFFFFFull - 36) {
        error = path + ": clip too long for a WAV file";
        return false;
    }
    std::vector<unsigned char> head;
    PutTag(head, "RIFF");
    // Counts the bytes after this field: 88200 bytes of samples give 88236.
    Put32(head, uint32_t(36 + dataBytes));
    PutTag(head, "WAVE");
    PutTag(head, "fmt ");
    Put32(head, 16);
    Put16(head, 1);  // PCM
    Put16(head, uint32_t(clip.channels()));
    Put32(head, uint32_t(clip.sampleRate()));
    Put32(head, uint32_t(clip.sampleRate() * clip.channels() * 2));
    Put16(head, uint32_t(clip.channels() * 2));
    Put16(head, 16);
    PutTag(head, "data");
    Put32(head, uint32_t(dataBytes));

    std::vector<unsigned char> body;
    body.reserve(size_t(dataBytes));
    for (int16_t s : pcm) Put16(body, uint16_t(s));  // little-endian whatever the host

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(body.data(), 1, body.size(), f) == body.size();
    // Closing flushes buffered bytes and can itself fail; it stands first so the file is closed
    // even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        error = path + ": write failed";
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
