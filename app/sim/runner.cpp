#include "app/sim/runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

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


// A whole file's bytes (empty when it cannot be read).
std::string ReadFile(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// A child process of RunAll: its job and where its run comes back. A run's JSON can be larger
// than a pipe holds, so the child writes it to a temporary file and the pipe only carries
// errors; both are read once the child has ended.
struct Child {
    size_t job;
    std::string file;
    int errors;
};

// In the child: plays the job, writes its run to `file` (or its error to `errors`) and ends.
[[noreturn]] void PlayInChild(const Job& job, const char* file, int errors) {
    int status = 0;
    try {
        const std::string text = ToJson(Play(job)).dump();
        std::FILE* out = std::fopen(file, "wb");
        if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) status = 1;
    } catch (const std::exception& e) {
        const std::string message = e.what();
        (void)!write(errors, message.data(), message.size());
        status = 1;
    }
    _exit(status);
}

// Starts job `index` in a child process of its own.
std::pair<pid_t, Child> StartChild(const std::vector<Job>& jobs, size_t index) {
    char name[] = "/tmp/voltmerge-sim-XXXXXX";
    const int fd = mkstemp(name);
    int errPipe[2];
    if (fd < 0 || pipe(errPipe) != 0) throw std::runtime_error("cannot start a run: no temporary file or pipe");
    close(fd);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a run: fork failed");
    if (pid == 0) {
        close(errPipe[0]);
        PlayInChild(jobs[index], name, errPipe[1]);
    }
    close(errPipe[1]);
    return {pid, Child{index, name, errPipe[0]}};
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
    std::map<pid_t, Child> running;
    std::string failure;
    size_t next = 0;
    // Waits for a child to end and takes its run, or the first failure.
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
        const std::string text = ReadFile(child.file);
        std::remove(child.file.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
            if (failure.empty())
                failure = jobs[child.job].name + ": " + (errors.empty() ? "the run ended without a result" : errors);
            return;
        }
        runs[child.job] = RunFromJson(nlohmann::json::parse(text));
    };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && int(running.size()) < parallel && failure.empty()) running.insert(StartChild(jobs, next++));
        if (!failure.empty() && running.empty()) break;
        finishOne();
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    return runs;
}

}  // namespace sim
