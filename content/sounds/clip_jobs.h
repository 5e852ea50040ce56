#pragma once
// Clips in the making. Every synthesised clip is a job that is made once per process, at
// the latest when it is first needed, so that start-up does not have to wait for sounds
// nobody hears yet:
//   - on demand: a job is made in full the first time someone asks for its clip;
//   - by worker threads, started on every job at once, in the maker's order;
//   - in slices: where there are no threads, the frame loop hands over a few
//     milliseconds at a time and the jobs are made a step at a time.
// Asking whether a job is ready never waits; asking for its clip makes it at once when
// nobody has started it, or waits for the thread that is making it.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

using ClipPtr = std::shared_ptr<const engine::AudioClip>;

// How one clip is made, in steps short enough for a slice of a frame.
class ClipRecipe {
public:
    virtual ~ClipRecipe() = default;
    // Does the next step; true once the clip is made.
    virtual bool Step() = 0;
    // The made clip, once Step has returned true.
    virtual ClipPtr Result() = 0;
};

// A recipe that runs its steps in order and ends with the clip the last one returns.
class StepRecipe : public ClipRecipe {
public:
    void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void Finish(std::function<ClipPtr()> last) { last_ = std::move(last); }
    bool Step() override;
    ClipPtr Result() override { return clip_; }
    size_t StepCount() const { return steps_.size() + 1; }

private:
    std::vector<std::function<void()>> steps_;
    std::function<ClipPtr()> last_;
    size_t next_ = 0;
    ClipPtr clip_;
};

// A recipe of a single step.
std::unique_ptr<ClipRecipe> OneStep(std::function<ClipPtr()> make);

class ClipJob {
public:
    using RecipeMaker = std::function<std::unique_ptr<ClipRecipe>()>;
    // The recipe itself is only set up by the first step, so a job costs nothing until
    // someone starts on it.
    ClipJob(std::string name, RecipeMaker recipe);
    const std::string& name() const { return name_; }

    // Made, or given up with an error? Never waits. Asking a job that is not ready marks it
    // wanted: slices go to wanted jobs first.
    bool Ready() const;
    // Made or given up, without asking for it.
    bool Done() const;
    bool Wanted() const { return wanted_.load(std::memory_order_relaxed); }
    // The clip: made here and now when nobody is making it, waited for when a thread is.
    // Throws what the making threw (every later call too).
    ClipPtr Get();

    // ---- For the maker ------------------------------------------------------------------
    // Makes the whole clip unless someone else is on it or it is made; stops between
    // steps, leaving the rest for later, once `stop` is set.
    void RunIfOpen(const std::atomic<bool>& stop);
    // One step unless someone else is on it; true when the job is made (or failed).
    bool StepIfOpen();

private:
    enum class State { Open, Busy, Done };
    // With the job claimed (Busy): runs one step or all of them (until `stop`), then
    // records the outcome.
    void Run(bool all, const std::atomic<bool>* stop = nullptr);

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Open;
    RecipeMaker makeRecipe_;
    std::unique_ptr<ClipRecipe> recipe_;
    ClipPtr clip_;
    std::exception_ptr error_;
    mutable std::atomic<bool> wanted_{false};
};

// Makes a list of jobs, in its order, the way it is told to.
class ClipMaker {
public:
    enum class Mode { OnDemand, Threads, Slices };

    explicit ClipMaker(std::vector<std::shared_ptr<ClipJob>> jobs);
    // Workers finish the step they are on and stop; what is not made stays unmade.
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // From on demand to threads (`threads` workers, at least 1) or slices. Only the first
    // change counts. A system that will not start a thread leaves it on demand.
    void Start(Mode mode, int threads = 1);
    Mode mode() const { return mode_; }

    // Slices: about `budgetMs` of making (at least one step), wanted jobs first, then in
    // order. Does nothing in the other modes. True once every job is made.
    bool MakeFor(double budgetMs);
    bool AllMade() const;
    const std::vector<std::shared_ptr<ClipJob>>& jobs() const { return jobs_; }

private:
    void Work();

    std::vector<std::shared_ptr<ClipJob>> jobs_;
    Mode mode_ = Mode::OnDemand;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
    size_t firstOpen_ = 0;  // slices: every job before it is made
};

}  // namespace content
