/*
 * Builds bug reports that a reader can study and the driver can replay, and hangs them on the
 * developer menu. InstallBugReports starts the log capture first, then registers callbacks that
 * build the text only when the menu asks, from the state at that moment. BugReportText orders it
 * as a script: the recording or a one-frame start, then dump, with the store and the log behind #
 * marks.
 */
#include "app/bug_report.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/recorded_play.h"
#include "app/recorder.h"
#include "app/startup.h"
#include "content/dev_menu.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/wall_clock.h"
#include "game/economy/GameStore.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {
namespace {

// The log lines the reports quote: the newest, kept from start-up on.
constexpr size_t kLogLines = 200;
std::unique_ptr<engine::LogCapture> gLogTail;

// Puts "# " before every line, empty ones too, and ends each with a newline: "a\n\nb" becomes "#
// a\n# \n# b\n". A final newline adds no extra line, and empty text stays empty.
std::string Commented(const std::string& text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        out += "# " + text.substr(pos, end - pos) + "\n";
        pos = end + 1;
    }
    return out;
}

#ifdef __EMSCRIPTEN__
// The page hands a text to the player as a file download.
EM_JS(void, vm_download_text, (const char* name, const char* text), {
    var blob = new Blob([UTF8ToString(text)], {type : 'text/plain'});
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    setTimeout(function() { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
});
#endif

}  // namespace

std::string BugReportName() {
    const std::time_t t = std::time_t(engine::WallClock::Now() / 1000);  // already local time, on a UTC-like scale
    std::tm tm{};
    // The UTC conversion applies no zone offset; localtime_r would add it a second time.
    gmtime_r(&t, &tm);
    char name[48];
    std::strftime(name, sizeof name, "report-%Y%m%d-%H%M%S.txt", &tm);
    return name;
}

std::string BugReportText(const std::vector<std::string>& lastLog) {
    // Copied once, so the head of an unrecorded run and the commented list show the same store;
    // with no store in use the copy is empty.
    const engine::PrefMap store = GameStore::InUse() ? GameStore::InUse()->All() : engine::PrefMap{};
    std::string out = "# Voltmerge bug report (" + BugReportName() + ")\n";
    if (RecordedPlay* recording = CurrentRecording()) {
        out += recording->Text();
    } else {
        // Not recorded: a run that starts where the player is now.
        out += "# Not recorded (--record FILE keeps every input): this starts where the player was.\n";
        RecordingStart start;
        start.store = store;
        start.config = ConfigFingerprint();
        start.width = engine::Screen::surfaceWidth;
        start.height = engine::Screen::surfaceHeight;
        start.clock = engine::WallClock::Now();
        out += RecordingHead(start);
        out += "frames 1\n";
    }
    out += "dump\n";
    out += "# The store when the report was made:\n" + Commented(StoreLines(store));
    out += "# The newest log lines:\n";
    // If an entry holds several lines, each needs its own mark, or a replay would take the rest
    // for commands.
    for (const std::string& line : lastLog) out += Commented(line);
    return out;
}

void InstallBugReports(const Options& options) {
    gLogTail = std::make_unique<engine::LogCapture>(kLogLines);
#ifdef __EMSCRIPTEN__
    content::SetDeveloperReport([] {
        const std::string name = "voltmerge-" + BugReportName();
        vm_download_text(name.c_str(), BugReportText(gLogTail->Lines()).c_str());
        return "Report downloaded: " + name;
    });
    if (!options.record.empty())
        content::SetRecordingSaver([] {
            RecordedPlay* recording = CurrentRecording();
            if (!recording) return std::string("nothing is being recorded");
            // Dropping the 7 characters of "report-" leaves the time: report-20270103-184002.txt
            // gives voltmerge-recording-20270103-184002.txt.
            const std::string name = "voltmerge-recording-" + BugReportName().substr(7);
            std::string text = recording->Text() + "dump\n";
            vm_download_text(name.c_str(), text.c_str());
            return "Recording downloaded: " + name;
        });
#else
    // Copied into the callback, which can run after options is gone.
    const std::string dir = options.DataDir();
    content::SetDeveloperReport([dir] {
        const std::string path = (std::filesystem::path(dir) / BugReportName()).string();
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::ofstream f(path, std::ios::out | std::ios::trunc);
        f << BugReportText(gLogTail->Lines());
        // Closed before the check, so a failure in the last flush, such as on a full disk, is
        // caught too.
        f.close();
        if (!f) {
            engine::LogWarning("cannot write the report " + path);
            return "Could not write " + path;
        }
        engine::Log("bug report written to " + path);
        return "Report saved: " + path;
    });
#endif
}

}  // namespace app
