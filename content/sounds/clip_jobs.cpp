/*
 * Makes each clip at most once, however many threads ask, by moving its job from Open to Busy to
 * Done under the job's mutex. Whoever sets Busy owns the recipe and runs it unlocked through Run,
 * which then records the outcome or hands the job back as Open with its progress kept. Callers
 * reach that path through Get, workers through RunIfOpen and the frame loop through StepIfOpen.
 * Done is final, so later calls only read the stored clip or error.
 */
#include "content/sounds/clip_jobs.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace content {

// ---- Recipes ----------------------------------------------------------------------------------
bool StepRecipe::Step() {
    // With two added steps, the first two calls return false and the third runs last_ and returns
    // true.
    if (next_ < steps_.size()) {
        steps_[next_++]();
        return false;
    }
    clip_ = last_ ? last_() : nullptr;
    steps_.clear();  // whatever the steps held is no longer needed
    return true;
}

std::unique_ptr<ClipRecipe> OneStep(std::function<ClipPtr()> make) {
    auto recipe = std::make_unique<StepRecipe>();
    recipe->Finish(std::move(make));
    return recipe;
}

// ---- One job --------------------------------------------------------------------------------------
ClipJob::ClipJob(std::string name, RecipeMaker recipe) : name_(std::move(name)), makeRecipe_(std::move(recipe)) {}

bool ClipJob::Ready() const {
    std::lock_guard lock(mutex_);
    if (state_ == State::Done) return true;
    // Relaxed order is enough because the flag only steers which job gets the next slice; the clip
    // itself is handed over under the mutex.
    wanted_.store(true, std::memory_order_relaxed);
    return false;
}

bool ClipJob::Done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

ClipPtr ClipJob::Get() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return state_ != State::Busy; });
    // The wait can also end on Open, when a slice or a stopped worker gave back a half-made job;
    // the steps left are then run here.
    if (state_ == State::Open) {
        state_ = State::Busy;
        lock.unlock();
        Run(true);
        lock.lock();
    }
    if (error_) std::rethrow_exception(error_);
    return clip_;
}

void ClipJob::RunIfOpen(const std::atomic<bool>& stop) {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Open) return;
        state_ = State::Busy;
    }
    Run(true, &stop);
}

bool ClipJob::StepIfOpen() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Open) return state_ == State::Done;
        state_ = State::Busy;
    }
    Run(false);
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

// recipe_ is used without the lock because only the thread that set Busy gets here.
void ClipJob::Run(bool all, const std::atomic<bool>* stop) {
    bool made = false;
    ClipPtr clip;
    std::exception_ptr error;
    try {
        if (!recipe_) recipe_ = makeRecipe_();
        // `stop` is tested after a step, so a claimed job runs at least one.
        do made = recipe_->Step();
        while (all && !made && !(stop && stop->load()));
        if (made) clip = recipe_->Result();
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        if (made || error) {
            state_ = State::Done;
            clip_ = std::move(clip);
            error_ = error;
            recipe_.reset();
            makeRecipe_ = nullptr;
        } else {
            state_ = State::Open;
        }
    }
    // Needed for Open as well as Done: a thread waiting in Get then takes over the remaining
    // steps.
    done_.notify_all();
}

// ---- The maker ---------------------------------------------------------------------------------------
ClipMaker::ClipMaker(std::vector<std::shared_ptr<ClipJob>> jobs) : jobs_(std::move(jobs)) {}

ClipMaker::~ClipMaker() {
    stop_ = true;
    for (std::thread& t : workers_) t.join();
}

void ClipMaker::Start(Mode mode, int threads) {
    if (mode_ != Mode::OnDemand || mode == Mode::OnDemand) return;
    if (mode == Mode::Slices) {
        mode_ = mode;
        return;
    }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)threads;  // a page without threads makes its clips on demand or in slices
#else
    try {
        for (int i = 0; i < std::max(threads, 1); ++i) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Whatever did start carries on; the rest is made when it is needed.
    }
    if (!workers_.empty()) mode_ = Mode::Threads;
#endif
}

void ClipMaker::Work() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Below the game's own threads (and the driver's), so that making sounds in the
    // background never slows the frames down; on Linux the niceness is per thread.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
    // fetch_add gives each index to one worker; a job already claimed through Get is skipped, not
    // waited for.
    for (size_t i; !stop_ && (i = next_.fetch_add(1)) < jobs_.size();) jobs_[i]->RunIfOpen(stop_);
}

bool ClipMaker::MakeFor(double budgetMs) {
    if (mode_ != Mode::Slices) return AllMade();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    do {
        while (firstOpen_ < jobs_.size() && jobs_[firstOpen_]->Done()) ++firstOpen_;
        if (firstOpen_ == jobs_.size()) return true;
        ClipJob* job = jobs_[firstOpen_].get();
        // With firstOpen_ at 2 and only job 5 wanted, job 5 gets this step; if job 2 is wanted
        // itself, the scan ends at once.
        for (size_t i = firstOpen_ + 1; i < jobs_.size() && !job->Wanted(); ++i)
            if (jobs_[i]->Wanted() && !jobs_[i]->Done()) job = jobs_[i].get();
        job->StepIfOpen();
    } while (std::chrono::duration<double, std::milli>(Clock::now() - start).count() < budgetMs);
    return AllMade();
}

bool ClipMaker::AllMade() const {
    for (const auto& job : jobs_)
        if (!job->Done()) return false;
    return true;
}

}  // namespace content
