#pragma once
// The developer menu's REPORT: one file that replays what the player saw. It is a driver
// script: the recording so far when the session is recorded (else a head that starts a run
// from the store as it is now), then `dump`, then the store and the newest log lines as
// comments for a reader.
#include <string>
#include <vector>

#include "app/options.h"

namespace app {

// The report's text, from the process's store, clock, screen and recording in progress.
std::string BugReportText(const std::vector<std::string>& lastLog);
// "report-20270103-184002.txt": the game's wall clock now, so a replay names it the same.
std::string BugReportName();

// Gives the developer menu its REPORT (and, for a recorded page, SAVE RECORDING): a file in
// the data directory on the desktop, a download in the page. Keeps the newest log lines
// from now on for the reports.
void InstallBugReports(const Options& options);

}  // namespace app
