/*
 * Turns finished runs into text tables, CSV files and a gnuplot chart. Small helpers format times,
 * money and shares for the tables, where a negative time prints as "never". Runs are compared by
 * matching milestones on their kind and index, so those two must mean the same in every run.
 * WritePlot draws from the minutes.csv that WriteCsv writes, so WriteCsv has to be called first
 * with the same folder and run. Folders or files that cannot be written, and a plot that cannot be
 * drawn, end in std::runtime_error.
 */
#include "app/sim/report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>

namespace sim {
namespace {

// fmt must take exactly one double; a result over 63 characters is cut.
std::string Format(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Takes a share where 1 is the whole: 0.756 prints as "76 %".
std::string Percent(double share) { return Format("%.0f %%", 100 * share); }

// Money in the game's short form: 950, 12.3K, 4.56M.
std::string Short(double v) {
    const char* suffix[] = {"", "K", "M", "B", "T", "Q"};
    int i = 0;
    // Each step divides by 1000 and moves on one suffix: 12345 becomes 12.345 with K and prints as
    // "12.3K". The limit of 5 stops at the last suffix, so larger amounts just get more digits.
    while (v >= 1000 && i < 5) {
        v /= 1000;
        ++i;
    }
    char buf[32];
    // Plain amounts have a branch of their own because their format takes no suffix; above that,
    // the decimals shrink as the number grows, which keeps about three digits.
    if (i == 0)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, v < 10 ? "%.2f%s" : v < 100 ? "%.1f%s" : "%.0f%s", v, suffix[i]);
    return buf;
}

// A negative payback is Recorder's mark for an upgrade that added no income.
std::string Payback(double seconds) { return seconds < 0 ? "never (adds nothing here)" : Clock(seconds); }

std::string Describe(const Settings& s) {
    std::string taps = s.tapsPerSecond > 0 ? Format("%g taps/s", s.tapsPerSecond) : "no taps";
    // The exact comparison holds for a step set from the same expression; without it the default
    // would print as a long decimal.
    std::string step = s.step == 1.0f / 60.0f ? "1/60 s" : Format("%g s", s.step);
    // A seed of 0 is left out of the text.
    return std::string(PlayerName(s.player)) + " player, upgrades " + (s.BuysUpgrades() ? "on" : "off") + ", " + taps +
           ", " + Format("%g", s.minutes) + " game minutes at " + step + " frames" +
           (s.seed ? ", seed " + std::to_string(s.seed) : std::string());
}

std::ofstream OpenFor(const std::string& path) {
    std::ofstream f(path);
    if (!f) throw std::runtime_error(path + ": cannot be written");
    // The default of 6 significant digits would write a double such as 1234567.5 as 1.23457e+06;
    // whole-number types are not affected.
    f.precision(10);
    return f;
}

// The milestones worth a line on the plot: car levels, locations, shelves.
bool Plotted(const Milestone& m) { return m.kind == "car level" || m.kind == "location" || m.kind == "shelf"; }

}  // namespace

// Negative times are the mark for something that did not happen. Below two minutes the time stays
// in seconds, so 95 gives "95.0 s", while 754.5 gives "12:34.5".
std::string Clock(double s) {
    if (s < 0) return "never";
    if (s < 120) return Format("%.1f s", s);
    char buf[32];
    // The seconds are padded to four characters, so 125.5 prints as "2:05.5" and not "2:5.5".
    std::snprintf(buf, sizeof buf, "%d:%04.1f", int(s) / 60, s - 60.0 * double(int(s) / 60));
    return buf;
}

void PrintRun(std::ostream& out, const Run& run) {
    out << run.config << ": " << Describe(run.settings) << "\n";
    // A real time of 0 prints a speed of 0x instead of dividing by zero.
    out << "played " << Clock(run.end) << " of game time in " << Format("%.2f", run.realSeconds) << " s ("
        << Format("%.0f", run.realSeconds > 0 ? run.end / run.realSeconds : 0) << "x real time)\n\n";

    // A run that never got going says why, before anything else.
    if (run.firstPurchase < 0)
        out << "Nothing was ever bought: the game starts with " << run.startBalance
            << " and the first athlete costs " << run.firstPrice
            << (run.startBalance < run.firstPrice ? ", and with no athlete nothing earns more" : "") << ".\n\n";
    out << "Milestones\n";
    for (const Milestone& m : run.milestones) {
        char line[160];
        std::snprintf(line, sizeof line, "  %9s  %s\n", Clock(m.time).c_str(), m.text.c_str());
        out << line;
    }
    if (run.milestones.empty()) out << "  none\n";
    out << "\n";

    out << "Minutes (money at the minute's end; income, fill and waits over the minute)\n";
    char line[256];
    // The widths here must match those of the rows below; the 7 for "board" is the row's three
    // digits, slash and three digits.
    std::snprintf(line, sizeof line, "  %4s %9s %9s %8s %6s %7s %4s %4s %6s %9s %6s %10s\n", "min", "balance", "earned",
                  "income/s", "fill", "board", "car", "loc", "idle", "long wait", "merges", "offline/h");
    out << line;
    for (const Minute& m : run.minutes) {
        // The temporary strings live until the call has returned, so their c_str() pointers stay
        // valid while the row is built.
        std::snprintf(line, sizeof line, "  %4d %9s %9s %8s %6s %3d/%-3d %4d %4d %6s %9s %6d %10s\n", m.minute,
                      Short(double(m.balance)).c_str(), Short(double(m.earned)).c_str(),
                      Format("%.1f", m.incomePerSecond).c_str(), Percent(m.boardFill).c_str(), m.athletes, m.seats,
                      m.carLevel, m.location, Percent(m.idleShare).c_str(), Format("%.1f s", m.longestWait).c_str(),
                      m.merges, Short(m.offlinePerHour).c_str());
        out << line;
    }
    out << "\n";

    out << "Engagement (nothing to do counts from minute 1 on, the board's fill from minute 3 on)\n";
    char row[200];
    std::snprintf(row, sizeof row, "  %-13s %14s %12s %10s %14s\n", "minutes", "nothing to do", "longest wait",
                  "board fill", "merges/minute");
    out << row;
    // Shared by the windows and the whole run, so both kinds of row line up under one header; each
    // call reuses the row buffer.
    auto engagementRow = [&](const Engagement& e, const std::string& span) {
        std::snprintf(row, sizeof row, "  %-13s %14s %12s %10s %14.2f\n", span.c_str(), Percent(e.idleShare).c_str(),
                      Format("%.1f s", e.longestWait).c_str(), Percent(e.boardFill).c_str(), e.mergesPerMinute);
        out << row;
    };
    // Spans are shown in minutes: a window from 300 s to 600 s is labelled "5-10".
    for (const Engagement& e : run.windows)
        engagementRow(e, Format("%g", e.from / 60) + "-" + Format("%g", e.to / 60));
    engagementRow(run.engagement, "whole run");
    out << "  " << run.purchases << " athletes bought, " << run.merges << " merges (" << run.missedMerges
        << " missed), " << run.lines << " lines opened, " << run.cars << " full cars, " << run.taps
        << " taps; top athlete level " << run.topAthlete << "\n\n";

    const TimeSplit& t = run.split;
    // The five buckets do not overlap and add up to the player's time. Charging runs alongside
    // them, so it is left out of the sum but still shown as a share of it.
    const double total = t.playing + t.waitingForMoney + t.lineUnaffordable + t.boardFull + t.away;
    // With a total of 600 s, 90 s prints as "90.0 s (15 %)"; a total of 0 gives 0 % for every
    // line.
    auto share = [&](double v) { return Clock(v) + " (" + Percent(total > 0 ? v / total : 0) + ")"; };
    out << "Where the time went\n";
    out << "  something to do              " << share(t.playing) << "\n";
    out << "  waiting for money            " << share(t.waitingForMoney) << "  (a free seat, nothing affordable)\n";
    out << "  line unaffordable            " << share(t.lineUnaffordable) << "  (board full, no merge)\n";
    out << "  board full, no line left     " << share(t.boardFull) << "\n";
    out << "  between screens              " << share(t.away) << "  (reveals, the collection, transits)\n";
    out << "  a car charging (throughout)  " << share(t.carCharging) << "\n\n";

    out << "Upgrades (" << run.upgrades.size() << " bought)\n";
    for (const Upgrade& u : run.upgrades) {
        // Payback is worked out at the moment of purchase, from the income the board had then.
        std::snprintf(line, sizeof line, "  %9s  %-6s  %9s  pays back in %s\n", Clock(u.time).c_str(), u.kind.c_str(),
                      Short(double(u.price)).c_str(), Payback(u.payback).c_str());
        out << line;
    }
    if (run.upgrades.empty()) out << "  none\n";
    out << "\n";
}

namespace {

// Gives the time of the first match, or -1 when the run did not reach it, which Clock prints as
// "never" and the CSV keeps as -1.
double MilestoneAt(const Run& run, const char* kind, int index) {
    for (const Milestone& m : run.milestones)
        if (m.kind == kind && m.index == index) return m.time;
    return -1;
}

}  // namespace

// labels[i] names runs[i], so there must be a label for every run. The heading describes the
// settings of the first run only, which suits runs that differ just in their configuration.
void PrintSweep(std::ostream& out, const std::vector<Run>& runs, const std::vector<std::string>& labels) {
    if (runs.empty()) return;
    out << "Sweep: " << Describe(runs[0].settings) << "\n\n";
    // 7 is the length of the heading "variant"; a longer label widens the column for all rows.
    size_t width = 7;
    for (const std::string& l : labels) width = std::max(width, l.size());
    char line[512];
    std::snprintf(line, sizeof line, "  %-*s %9s %9s %9s %9s %9s %7s %6s %9s %6s %7s %8s\n", int(width), "variant",
                  "first car", "car lvl 1", "car lvl 2", "location1", "location2", "shelves", "idle", "long wait",
                  "fill", "merge/m", "earned");
    out << line;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        int shelves = 0;
        // Each comparison adds 0 or 1, which counts the shelf milestones.
        for (const Milestone& m : r.milestones) shelves += m.kind == "shelf";
        // The idle, wait, fill and merge columns come from this one result and not from
        // run.engagement.
        const Engagement worst = Worst(r);
        // The last column is the running total in the last minute row, or 0 for a run without any.
        std::snprintf(line, sizeof line, "  %-*s %9s %9s %9s %9s %9s %7d %6s %9s %6s %7.2f %8s\n", int(width),
                      labels[i].c_str(), Clock(r.firstFullCar).c_str(), Clock(MilestoneAt(r, "car level", 1)).c_str(),
                      Clock(MilestoneAt(r, "car level", 2)).c_str(), Clock(MilestoneAt(r, "location", 1)).c_str(),
                      Clock(MilestoneAt(r, "location", 2)).c_str(), shelves, Percent(worst.idleShare).c_str(),
                      Format("%.1f s", worst.longestWait).c_str(), Percent(worst.boardFill).c_str(),
                      worst.mergesPerMinute,
                      Short(double(r.minutes.empty() ? 0 : r.minutes.back().earned)).c_str());
        out << line;
    }
    out << "\n";
}

void PrintReplay(std::ostream& out, const std::string& recording, const std::vector<Run>& runs) {
    if (runs.empty()) return;
    out << "Replay of " << recording << " (" << runs[0].scriptLines << " lines)\n\n";
    // Every milestone any run reached, in the order the first run (else a later one) came to it.
    std::vector<std::pair<std::string, int>> rows;
    // Runs parallel to rows: texts[i] is the wording of the first run that reached rows[i], so
    // both must be added to together.
    std::vector<std::string> texts;
    for (const Run& r : runs)
        for (const Milestone& m : r.milestones)
            if (std::find(rows.begin(), rows.end(), std::make_pair(m.kind, m.index)) == rows.end()) {
                rows.push_back({m.kind, m.index});
                texts.push_back(m.text);
            }
    char line[512];
    std::snprintf(line, sizeof line, "  %-24s", "milestone");
    out << line;
    for (const Run& r : runs) {
        std::string name = std::filesystem::path(r.config).filename().string();
        // Longer names are cut to 17 characters plus three dots, which just fills the 20-character
        // column.
        if (name.size() > 20) name = name.substr(0, 17) + "...";
        std::snprintf(line, sizeof line, " %20s", name.c_str());
        out << line;
    }
    if (runs.size() > 1) out << "   change";
    out << "\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        std::snprintf(line, sizeof line, "  %-24s", texts[i].c_str());
        out << line;
        std::vector<double> at;
        for (const Run& r : runs) {
            at.push_back(MilestoneAt(r, rows[i].first.c_str(), rows[i].second));
            std::snprintf(line, sizeof line, " %20s", Clock(at.back()).c_str());
            out << line;
        }
        // The change is the second run against the first, even when there are more, and is left
        // blank unless both got there. 95.0 s and then 80.5 s gives "-14.5 s".
        if (at.size() > 1 && at[0] >= 0 && at[1] >= 0) out << "   " << Format("%+.1f s", at[1] - at[0]);
        out << "\n";
    }
    std::snprintf(line, sizeof line, "  %-24s", "athletes bought");
    out << line;
    for (const Run& r : runs) {
        std::snprintf(line, sizeof line, " %20d", r.purchases);
        out << line;
    }
    out << "\n";
    std::snprintf(line, sizeof line, "  %-24s", "balance at the end");
    out << line;
    for (const Run& r : runs) {
        std::snprintf(line, sizeof line, " %20s", Short(double(r.endBalance)).c_str());
        out << line;
    }
    out << "\n\n";
    // Skipped presses and unplayable lines show how far each replay strayed from the recording,
    // which matters when judging the times above.
    for (const Run& r : runs)
        out << "  " << r.config << ": " << Clock(r.end) << " played, " << r.skippedPresses
            << " presses skipped (an athlete there in the recording, none now), " << r.unplayableLines
            << " lines that could not be played\n";
    out << "\n";
}

int PrintVerdicts(std::ostream& out, const std::vector<Verdict>& verdicts) {
    int misses = 0;
    const TargetTable* table = nullptr;
    for (const Verdict& v : verdicts) {
        // A heading is printed whenever the table pointer changes, so verdicts of one table must
        // stand together or its heading is repeated. v.table is used without a test and must not
        // be null.
        if (v.table != table) {
            table = v.table;
            out << "Targets: " << table->title << " (" << PlayerName(table->player) << " player, upgrades "
                << (table->upgrades ? "on" : "off") << ")\n";
        }
        char line[256];
        std::snprintf(line, sizeof line, "  %-4s %-32s %-38s %s\n", v.met ? "ok" : "MISS", v.target->moment.c_str(),
                      v.target->target.c_str(), v.value.c_str());
        out << line;
        // Adds 1 for each target missed; the sum is returned to the caller, and 0 means all were
        // met.
        misses += !v.met;
    }
    out << "\n";
    return misses;
}

void WriteCsv(const std::string& dir, const Run& run) {
    std::error_code ec;
    // A folder that already exists is not an error here, so a second run writes over the files of
    // the first.
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error(dir + ": cannot be made: " + ec.message());
    {
        std::ofstream f = OpenFor(dir + "/minutes.csv");
        // WritePlot picks columns by number: 1 minute, 2 balance, 3 earned, 4 income, 5 board fill
        // and 11 idle share. A column added or moved here has to be followed there.
        f << "minute,balance,earned,income_per_s,board_fill,athletes,seats,offline_per_hour,car_level,location,"
             "idle_share,longest_wait_s,merges\n";
        for (const Minute& m : run.minutes)
            f << m.minute << ',' << m.balance << ',' << m.earned << ',' << m.incomePerSecond << ',' << m.boardFill << ','
              << m.athletes << ',' << m.seats << ',' << m.offlinePerHour << ',' << m.carLevel << ',' << m.location
              << ',' << m.idleShare << ',' << m.longestWait << ',' << m.merges << '\n';
    }
    {
        std::ofstream f = OpenFor(dir + "/milestones.csv");
        // The text is put in quotes so that a comma in it would not split the field.
        f << "time_s,minute,kind,index,text\n";
        for (const Milestone& m : run.milestones)
            f << m.time << ',' << m.time / 60 << ',' << m.kind << ',' << m.index << ",\"" << m.text << "\"\n";
    }
    {
        std::ofstream f = OpenFor(dir + "/upgrades.csv");
        f << "time_s,kind,price,payback_s\n";
        // A payback of -1 is written as it is, not as "never".
        for (const Upgrade& u : run.upgrades) f << u.time << ',' << u.kind << ',' << u.price << ',' << u.payback << '\n';
    }
}

void WriteSweepCsv(const std::string& dir, const std::vector<Run>& runs, const std::vector<std::string>& labels) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error(dir + ": cannot be made: " + ec.message());
    std::ofstream f = OpenFor(dir + "/sweep.csv");
    // Every milestone any variant reached is a column.
    std::vector<std::pair<std::string, int>> columns;
    // The columns have to be known before the header is written, so all runs are gone through
    // first. Only the kinds accepted by Plotted become columns.
    for (const Run& r : runs)
        for (const Milestone& m : r.milestones)
            if (Plotted(m) && std::find(columns.begin(), columns.end(), std::make_pair(m.kind, m.index)) == columns.end())
                columns.push_back({m.kind, m.index});
    // Sorting by kind and then index makes the column order independent of which variant reached a
    // milestone first.
    std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    // The engagement figures are the worst five minutes', as the targets hold them.
    f << "variant,first_full_car_s,idle_share,longest_wait_s,board_fill,merges_per_minute,earned";
    for (const auto& [kind, index] : columns) {
        std::string k = kind;
        // Blanks become underscores: "car level" with index 1 gives the column car_level_1_s.
        for (char& c : k)
            if (c == ' ') c = '_';
        f << ',' << k << '_' << index << "_s";
    }
    f << '\n';
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        const Engagement worst = Worst(r);
        f << '"' << labels[i] << "\"," << r.firstFullCar << ',' << worst.idleShare << ',' << worst.longestWait << ','
          << worst.boardFill << ',' << worst.mergesPerMinute << ','
          << (r.minutes.empty() ? 0 : r.minutes.back().earned);
        // Follows the header's column order; a milestone this variant did not reach is written as
        // -1.
        for (const auto& [kind, index] : columns) f << ',' << MilestoneAt(r, kind.c_str(), index);
        f << '\n';
    }
}

void WritePlot(const std::string& file, const std::string& csvDir, const Run& run) {
    // The extension picks gnuplot's terminal. The comparison is exact, so ".PNG" in capitals is
    // refused, and this happens before any file is written.
    const std::string ext = std::filesystem::path(file).extension().string();
    std::string terminal;
    if (ext == ".png")
        terminal = "pngcairo size 1400,1000 font 'DejaVu Sans,11'";
    else if (ext == ".svg")
        terminal = "svg size 1400,1000 dynamic font 'DejaVu Sans,11'";
    else
        throw std::runtime_error(file + ": the plot is drawn as .png or .svg");
    // Inside gnuplot's single quotes a quote is written twice: it's becomes 'it''s'.
    auto quoted = [](std::string s) {
        std::string out = "'";
        for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
        return out + "'";
    };
    const std::string minutes = quoted(csvDir + "/minutes.csv");
    const std::string scriptPath = csvDir + "/plot.gp";
    {
        // The stream closes at the end of this block, so the script is complete on disk before
        // gnuplot is started to read it.
        std::ofstream gp = OpenFor(scriptPath);
        gp << "set datafile separator ','\n"
           << "set terminal " << terminal << "\n"
           << "set output " << quoted(file) << "\n"
           << "set multiplot layout 2,1 title " << quoted(run.config + ": " + Describe(run.settings)) << "\n"
           << "set key below\nset grid\nset xlabel 'game minutes'\n"
           << "set xrange [0:" << run.settings.minutes << "]\n"
           << "set ylabel 'money'\nset format y '%.1s%c'\nset ytics nomirror\n"
           << "set y2label 'income per second'\nset y2tics\nset format y2 '%.1s%c'\n"
           << "set lmargin 12\nset rmargin 12\n";
        // Each milestone a dashed line with its name, colour by kind; milestones a few
        // seconds apart share one line, their names joined.
        struct Mark {
            double minute;
            std::string text;
            // Points at a string literal, so there is nothing to own or free.
            const char* colour;
        };
        std::vector<Mark> marks;
        for (const Milestone& m : run.milestones) {
            if (!Plotted(m)) continue;
            const char* colour = m.kind == "location" ? "#c0392b" : m.kind == "shelf" ? "#8e44ad" : "#566573";
            // This needs milestones in time order. The distance is measured from the first of a
            // group, as minute is not moved on: with 600, 610 and 618 s, the second joins the
            // first, while the third is 0.3 minutes away and starts a new mark.
            if (!marks.empty() && m.time / 60 - marks.back().minute < 0.25) {
                marks.back().text += ", " + m.text;
                // A location or shelf passes its colour to the shared line; a car level leaves the
                // colour that is there.
                if (m.kind != "car level") marks.back().colour = colour;
                continue;
            }
            marks.push_back({m.time / 60, m.text, colour});
        }
        int n = 0;
        for (const Mark& m : marks) {
            // The arrow and its label share one number, raised here first, so the label below must
            // come second.
            gp << "set arrow " << ++n << " from " << m.minute << ", graph 0 to " << m.minute
               << ", graph 1 nohead dt 2 lc rgb '" << m.colour << "'\n";
            // Anchored near the top of the graph and turned upright, with right alignment so the
            // text runs down from there.
            gp << "set label " << n << ' ' << quoted(m.text) << " at " << m.minute
               << ", graph 0.98 rotate by 90 right offset character -0.8,0 font ',9' tc rgb '" << m.colour << "'\n";
        }
        // The first chart's arrows, labels and second axis are unset before the second chart, or
        // they would be drawn there too. The second chart then adds its own lines at 0.75 and 0.2,
        // the targets named in its titles; these are fixed here and not read from the target
        // tables.
        gp << "plot " << minutes << " using 1:2 with lines lw 2 lc rgb '#2980b9' title 'balance', "
           << minutes << " using 1:3 with lines lw 2 lc rgb '#27ae60' title 'earned in all', "
           << minutes << " using 1:4 axes x1y2 with lines lw 2 lc rgb '#e67e22' title 'income per second (right)'\n"
           << "unset arrow\nunset label\nunset y2tics\nunset y2label\n"
           << "set ylabel 'share of the minute'\nset yrange [0:1.05]\n"
           << "set format y '%g'\nset ytics ('0%%' 0, '25%%' 0.25, '50%%' 0.5, '75%%' 0.75, '100%%' 1)\n"
           << "set arrow from 0, 0.75 to " << run.settings.minutes << ", 0.75 nohead dt 3 lc rgb '#27ae60'\n"
           << "set arrow from 0, 0.2 to " << run.settings.minutes << ", 0.2 nohead dt 3 lc rgb '#c0392b'\n"
           << "plot " << minutes << " using 1:5 with lines lw 2 lc rgb '#27ae60' title 'board fill (target 75% and up)', "
           << minutes << " using 1:11 with lines lw 2 lc rgb '#c0392b' title 'nothing to do (target 20% and under)'\n"
           << "unset multiplot\n";
    }
    // Error output is joined to the normal output, as popen reads only the latter and the message
    // is needed for the exception below.
    const std::string command = "gnuplot " + quoted(scriptPath) + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run gnuplot (Debian package gnuplot-nox)");
    std::string said;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) said.append(buf, n);
    // The pipe has been read to its end by now, so gnuplot cannot be stuck writing to it; pclose
    // waits for it to finish and gives its status.
    const int status = pclose(pipe);
    // popen only starts a shell, so a missing gnuplot shows up here as a nonzero status and not as
    // a null pipe.
    if (status != 0)
        throw std::runtime_error(file + ": gnuplot could not draw it" +
                                 (said.empty() ? std::string(" (is gnuplot-nox installed?)") : ": " + said));
}

}  // namespace sim
