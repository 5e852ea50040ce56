#include "app/sim/runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "app/sim/run_json.h"

namespace sim {
namespace {

Run Play(const Job& job) { return job.play(); }

// Everything a child wrote on its pipe.
std::string ReadAll(int fd) {
    std::string out;
    char buf[65536];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.append(buf, size_t(n));
    }
    return out;
}

}  // namespace

Job SimulateJob(const Settings& settings, const Variant& variant) {
    return {variant.name, [settings, &variant] {
                return Simulate(settings, CheckedData(variant.json, variant.name), variant.name);
            }};
}

std::vector<Run> RunAll(const std::vector<Job>& jobs, int parallel) {
    std::vector<Run> runs(jobs.size());
    if (parallel <= 1) {
        for (size_t i = 0; i < jobs.size(); ++i) runs[i] = Play(jobs[i]);
        return runs;
    }
    std::fflush(nullptr);
    // Child processes by pid: their job and the pipe their run comes back on. The pipe is
    // read once the child has ended; a run's JSON can be larger than a pipe holds, so each
    // child writes to a temporary file instead and the pipe only carries errors.
    struct Child {
        size_t job;
        std::string file;
        int errors;
    };
    std::map<pid_t, Child> running;
    std::string failure;
    size_t next = 0;
    auto finishOne = [&]() {
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) return;
        auto it = running.find(pid);
        if (it == running.end()) return;
        const Child child = it->second;
        running.erase(it);
        const std::string errors = ReadAll(child.errors);
        close(child.errors);
        std::FILE* f = std::fopen(child.file.c_str(), "rb");
        std::string text;
        if (f) {
            char buf[65536];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
            std::fclose(f);
        }
        std::remove(child.file.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
            if (failure.empty())
                failure = jobs[child.job].name + ": " + (errors.empty() ? "the run ended without a result" : errors);
            return;
        }
        runs[child.job] = RunFromJson(nlohmann::json::parse(text));
    };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && int(running.size()) < parallel && failure.empty()) {
            char name[] = "/tmp/voltmerge-sim-XXXXXX";
            const int fd = mkstemp(name);
            int errPipe[2];
            if (fd < 0 || pipe(errPipe) != 0) throw std::runtime_error("cannot start a run: no temporary file or pipe");
            close(fd);
            const pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("cannot start a run: fork failed");
            if (pid == 0) {
                close(errPipe[0]);
                int status = 0;
                try {
                    const std::string text = ToJson(Play(jobs[next])).dump();
                    std::FILE* out = std::fopen(name, "wb");
                    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0)
                        status = 1;
                } catch (const std::exception& e) {
                    const std::string message = e.what();
                    (void)!write(errPipe[1], message.data(), message.size());
                    status = 1;
                }
                _exit(status);
            }
            close(errPipe[1]);
            running[pid] = {next, name, errPipe[0]};
            ++next;
        }
        if (!failure.empty() && running.empty()) break;
        finishOne();
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    return runs;
}

}  // namespace sim
