#pragma once
// How well a session keeps its player busy, from what a player bot wrote down while it
// played (pacing_bot.h): the share of time with nothing to do, the longest such wait, how
// full the board was and how often a merge came, over any stretch of game time; and the
// engagement targets those figures are held to. Plain C++: the pacing tool, the pacing test
// and the designer's simulator all read the same figures.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace pacing {

// A stretch of game time in which nothing the measures look at changed (consecutive frames
// with the same state are written as one).
struct Moment {
    double time = 0;  // its start, game seconds from the launch
    double span = 0;  // how long it lasted
    // The player had nothing to do: no pair to merge, nothing it would buy that it could
    // afford, no full car to send, no panel waiting for it.
    bool idle = false;
    // The board was on screen (not the collection room or a transition), with this many
    // athletes on this many unlocked seats.
    bool board = false;
    int athletes = 0, seats = 0;

    double end() const { return time + span; }
    bool Same(const Moment& o) const {
        return idle == o.idle && board == o.board && athletes == o.athletes && seats == o.seats;
    }
};

// The figures of one stretch of game time [from, to).
struct Figures {
    double from = 0, to = 0;
    double idleShare = 0;        // of the stretch's time, from `idleFrom` of the targets on
    double longestWait = 0;      // seconds, the longest unbroken idle run touching the stretch
    double fill = 0;             // mean athletes / unlocked seats while the board was on screen
    int merges = 0;              // merges in the stretch
    double mergesPerMinute = 0;  // merges / minutes of the stretch
};

// The engagement targets: a player who spends what they have, minutes 1 to 45.
struct EngagementTargets {
    double until = 45 * 60;  // the stretch the targets speak of, from the launch
    double window = 5 * 60;  // figures are given per window and over the whole stretch
    double idleFrom = 60;    // the share of idle moments counts from minute 1 on
    double maxIdleShare = 0.2;
    double maxWait = 20;     // at every minute
    double fillFrom = 180;   // the board's fill counts from minute 3 on
    double minFill = 0.75;
    double minMergesPerMinute = 2;  // one merge at least every 30 s
};

// Adds one frame's state to `moments`, joining it to the last one when nothing changed.
inline void Record(std::vector<Moment>& moments, const Moment& m) {
    if (!moments.empty() && moments.back().Same(m) && moments.back().end() >= m.time - 1e-9) {
        moments.back().span = m.end() - moments.back().time;
        return;
    }
    moments.push_back(m);
}

// The figures of [from, to), with the targets' own starting points for the idle share and the
// fill (a window that begins before them is measured from them).
inline Figures Measure(const std::vector<Moment>& moments, const std::vector<double>& merges, double from, double to,
                       const EngagementTargets& targets = {}) {
    Figures f;
    f.from = from;
    f.to = to;
    double idle = 0, idleSpan = 0, fillSum = 0, fillSpan = 0;
    const double idleFrom = std::max(from, targets.idleFrom), fillFrom = std::max(from, targets.fillFrom);
    double runStart = -1, runEnd = -1;
    auto closeRun = [&] {
        // A wait counts in every stretch it touches, with its whole length.
        if (runStart >= 0 && runEnd > from && runStart < to) f.longestWait = std::max(f.longestWait, runEnd - runStart);
        runStart = runEnd = -1;
    };
    for (const Moment& m : moments) {
        if (m.idle) {
            if (runStart < 0 || m.time > runEnd + 1e-9) {
                closeRun();
                runStart = m.time;
            }
            runEnd = m.end();
        } else {
            closeRun();
        }
        auto overlap = [&](double a) { return std::max(0.0, std::min(m.end(), to) - std::max(m.time, a)); };
        const double inIdle = overlap(idleFrom);
        idleSpan += inIdle;
        if (m.idle) idle += inIdle;
        if (m.board && m.seats > 0) {
            const double inFill = overlap(fillFrom);
            fillSpan += inFill;
            fillSum += inFill * double(m.athletes) / double(m.seats);
        }
    }
    closeRun();
    f.idleShare = idleSpan > 0 ? idle / idleSpan : 0;
    f.fill = fillSpan > 0 ? fillSum / fillSpan : 0;
    f.merges = int(std::count_if(merges.begin(), merges.end(), [&](double t) { return t >= from && t < to; }));
    f.mergesPerMinute = to > from ? f.merges / ((to - from) / 60.0) : 0;
    return f;
}

// The stretches the targets are given for: each window up to `until` (or the end of the run,
// whichever comes first), then the whole of it.
inline std::vector<Figures> Windows(const std::vector<Moment>& moments, const std::vector<double>& merges, double end,
                                    const EngagementTargets& targets = {}) {
    std::vector<Figures> out;
    const double last = std::min(end, targets.until);
    for (double from = 0; from < last - 1e-9; from += targets.window)
        out.push_back(Measure(moments, merges, from, std::min(from + targets.window, last), targets));
    if (last > 0) out.push_back(Measure(moments, merges, 0, last, targets));
    return out;
}

// Which of the targets a stretch meets.
struct Verdict {
    bool idle = true, wait = true, fill = true, merges = true;
    bool Met() const { return idle && wait && fill && merges; }
};
inline Verdict Judge(const Figures& f, const EngagementTargets& t) {
    Verdict v;
    v.idle = f.to <= t.idleFrom || f.idleShare <= t.maxIdleShare;
    v.wait = f.longestWait <= t.maxWait;
    v.fill = f.to <= t.fillFrom || f.fill >= t.minFill;
    v.merges = f.mergesPerMinute >= t.minMergesPerMinute;
    return v;
}

inline std::string Minutes(double s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%g", s / 60.0);
    return buf;
}

// The misses of a whole run against the targets, one sentence each; empty when every target
// is met. A run shorter than the targets' stretch misses that too.
inline std::vector<std::string> EngagementMisses(const std::vector<Moment>& moments, const std::vector<double>& merges,
                                                 double end, const EngagementTargets& t = {}) {
    std::vector<std::string> misses;
    char buf[160];
    if (end + 1e-6 < t.until) {
        std::snprintf(buf, sizeof buf, "the run ended at minute %.1f, before minute %s", end / 60, Minutes(t.until).c_str());
        misses.push_back(buf);
    }
    for (const Figures& f : Windows(moments, merges, end, t)) {
        const Verdict v = Judge(f, t);
        const std::string where = "minutes " + Minutes(f.from) + "-" + Minutes(f.to);
        if (!v.idle) {
            std::snprintf(buf, sizeof buf, "%s: nothing to do %.0f %% of the time (at most %.0f %%)", where.c_str(),
                          100 * f.idleShare, 100 * t.maxIdleShare);
            misses.push_back(buf);
        }
        if (!v.wait) {
            std::snprintf(buf, sizeof buf, "%s: a wait of %.1f s with nothing to do (at most %.0f s)", where.c_str(),
                          f.longestWait, t.maxWait);
            misses.push_back(buf);
        }
        if (!v.fill) {
            std::snprintf(buf, sizeof buf, "%s: the board %.0f %% full (at least %.0f %%)", where.c_str(), 100 * f.fill,
                          100 * t.minFill);
            misses.push_back(buf);
        }
        if (!v.merges) {
            std::snprintf(buf, sizeof buf, "%s: %.2f merges a minute (at least %.2f)", where.c_str(), f.mergesPerMinute,
                          t.minMergesPerMinute);
            misses.push_back(buf);
        }
    }
    return misses;
}

}  // namespace pacing
