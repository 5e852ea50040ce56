// `--script -`: a program at the other end of a pipe plays the game step by step, writing
// each command after it has read the answer to the one before.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "run_game.h"

namespace {

// The game as a child process with its standard input and output on pipes.
class PipedGame {
public:
    explicit PipedGame(const std::string& dataDir) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            execl(VOLTMERGE_BINARY, VOLTMERGE_BINARY, "--headless", "--script", "-", "--data-dir", dataDir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
        errors_ = err[0];
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~PipedGame() {
        CloseInput();
        if (pid_ > 0) Wait();
    }

    bool Send(const std::string& lines) {
        return write(toGame_, lines.data(), lines.size()) == ssize_t(lines.size());
    }
    // The next line the game prints, or "" when none comes within a minute (the game did
    // not answer before its input ended: the fault this guards against).
    std::string ReadLine() {
        std::string line;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     until - std::chrono::steady_clock::now())
                                     .count());
            pollfd p{fromGame_, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, left) <= 0) return "";
            char chunk[4096];
            const ssize_t n = read(fromGame_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffer_.append(chunk, size_t(n));
        }
    }
    nlohmann::json Dump() {
        const std::string line = ReadLine();
        return line.empty() ? nlohmann::json() : nlohmann::json::parse(line);
    }
    void CloseInput() {
        if (toGame_ >= 0) close(toGame_);
        toGame_ = -1;
    }
    // Waits for the game to end; its exit status, and what it wrote on stderr.
    int Wait() {
        CloseInput();
        char chunk[4096];
        for (ssize_t n; (n = read(errors_, chunk, sizeof chunk)) > 0;) stderr_.append(chunk, size_t(n));
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Errors() const { return stderr_; }

private:
    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1, errors_ = -1;
    std::string buffer_, stderr_;
};

TEST(DriverPipe, AProgramPlaysStepByStepOnWhatEachDumpSays) {
    e2e::TempDir dir;
    PipedGame game(dir / "data");
    ASSERT_TRUE(game.Send("pref-int Tutorial 1\npref-int MoneyCount1 2000\nframes 1\ndump\n"));
    nlohmann::json first = game.Dump();
    ASSERT_TRUE(first.is_object()) << "no answer while the pipe is still open";
    EXPECT_EQ(first["frame"], 1);

    // Decide on what the game said: buy as many athletes as the balance pays for, up to two.
    const uint64_t balance = first["money"]["balance"], price = first["prices"]["athlete"];
    ASSERT_GE(balance, 2 * price);
    ASSERT_TRUE(game.Send("click BuyButton\nclick BuyButton\nwait 1\ndump\n"));
    nlohmann::json bought = game.Dump();
    ASSERT_TRUE(bought.is_object());
    EXPECT_EQ(bought["board"]["lines"][0]["seats"][0], 1);
    EXPECT_EQ(bought["board"]["lines"][0]["seats"][1], 1);
    EXPECT_LT(bought["money"]["balance"].get<uint64_t>(), balance);

    // A quit starts a fresh process on the same pipe: it reads on from the next line.
    ASSERT_TRUE(game.Send("quit\ndump\n"));
    nlohmann::json relaunched = game.Dump();
    ASSERT_TRUE(relaunched.is_object());
    EXPECT_LT(relaunched["frame"].get<int>(), bought["frame"].get<int>()) << "a new launch";
    EXPECT_EQ(relaunched["board"]["lines"][0]["seats"][1], 1) << "on the store the quit saved";

    // A bad line is numbered across the relaunch, like a script file's.
    ASSERT_TRUE(game.Send("fly\n"));
    EXPECT_EQ(game.Wait(), 2);
    EXPECT_NE(game.Errors().find("line 11: unknown command \"fly\""), std::string::npos) << game.Errors();
}

TEST(DriverPipe, TheRunEndsWhenItsInputDoes) {
    e2e::TempDir dir;
    PipedGame game(dir / "data");
    ASSERT_TRUE(game.Send("frames 2\ndump"));  // the last line without its newline
    game.CloseInput();
    nlohmann::json d = game.Dump();
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["frame"], 2);
    EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

}  // namespace
