#include "game/energy/PulseRunner.h"

#include <algorithm>
#include <exception>

#include "engine/core/guarded.h"
#include "game/energy/WireCreate.h"

void PulseRunner::Add(Pulse pulse) { (running_ ? added_ : pulses_).push_back(std::move(pulse)); }

void PulseRunner::Drop(const WireCreate& wire) {
    for (auto* list : {&pulses_, &added_})
        for (Pulse& p : *list) {
            if (p.wire != &wire) continue;
            p.wire = nullptr;
            if (p.sphere) p.node->SetLocalPosition(p.at);  // left where it was
        }
}

size_t PulseRunner::Count() const {
    auto live = [](const Pulse& p) { return p.wire != nullptr; };
    return size_t(std::count_if(pulses_.begin(), pulses_.end(), live) + std::count_if(added_.begin(), added_.end(), live));
}

void PulseRunner::OnFrameEnd() {
    if (pulses_.empty()) return;
    const int64_t frame = scene_.time().frameCount;
    const float length = WireCreate::StepLength(scene_.time().deltaTime);
    const bool drawn = scene_.Drawn();
    running_ = true;
    size_t over = 0;
    for (Pulse& p : pulses_) {
        if (!p.wire) {
            ++over;
            continue;
        }
        if (p.steppedIn == frame) continue;
        p.steppedIn = frame;
        if (!p.sphere) {
            p.wire = nullptr;  // the sphere went with its level
        } else if (!p.StepTowards(length, drawn)) {
            try {
                if (!p.wire->Travel(p, length)) p.wire = nullptr;
            } catch (...) {
                // What a pulse throws ends that pulse alone, as a routine's error ended its routine.
                engine::LogException(std::current_exception(), "routine: ", "routine: unknown error");
                p.wire = nullptr;
            }
        }
        if (!p.wire) ++over;
    }
    running_ = false;
    // The pulses that are over leave the list now and then, the rest keeping their order.
    if (over * 4 > pulses_.size()) std::erase_if(pulses_, [](const Pulse& p) { return !p.wire; });
    for (Pulse& p : added_) pulses_.push_back(std::move(p));
    added_.clear();
}
