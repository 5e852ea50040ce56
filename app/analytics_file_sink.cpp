// The desktop's analytics sink: JSON lines appended to a file. Each line goes out in one
// write() on a descriptor opened for appending, so lines from one run never interleave; a
// process killed in the middle of a write can leave only the last line short, and the next
// open cuts that short tail off before anything is appended after it.
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/analytics_journal.h"

namespace app {
namespace {

class FileAnalyticsSink : public AnalyticsSink {
public:
    explicit FileAnalyticsSink(std::string path) : path_(std::move(path)) {}
    ~FileAnalyticsSink() override {
        if (fd_ >= 0) ::close(fd_);
    }

    bool Open() override {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) return false;
        CutShortTail();
        return true;
    }

    void Append(const JsonValue& event) override {
        if (fd_ < 0) return;
        const std::string line = event.Dump() + "\n";
        size_t done = 0;
        while (done < line.size()) {
            const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            done += size_t(n);
        }
    }

private:
    // Everything after the last newline is a line a crash cut short.
    void CutShortTail() {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || st.st_size == 0) return;
        const int64_t end = CompleteLinesEnd(st.st_size, [this](char* into, size_t count, int64_t at) {
            ssize_t n;
            do n = ::pread(fd_, into, count, off_t(at));
            while (n < 0 && errno == EINTR);
            return int64_t(n);
        });
        if (end >= 0 && end != st.st_size && ::ftruncate(fd_, off_t(end)) != 0) return;
    }

    std::string path_;
    int fd_ = -1;
};

}  // namespace

int64_t CompleteLinesEnd(int64_t size, const std::function<int64_t(char*, size_t, int64_t)>& read) {
    constexpr int64_t kBlock = 64 * 1024;
    std::string block(size_t(std::min(size, kBlock)), '\0');
    for (int64_t end = size; end > 0;) {
        const int64_t count = std::min(end, kBlock);
        const int64_t from = end - count;
        for (int64_t done = 0; done < count;) {
            const int64_t n = read(block.data() + done, size_t(count - done), from + done);
            if (n <= 0) return -1;
            done += n;
        }
        const size_t at = std::string_view(block.data(), size_t(count)).rfind('\n');
        if (at != std::string_view::npos) return from + int64_t(at) + 1;
        end = from;
    }
    return 0;
}

std::unique_ptr<AnalyticsSink> MakeFileAnalyticsSink(std::string path) {
    return std::make_unique<FileAnalyticsSink>(std::move(path));
}

}  // namespace app
#endif
