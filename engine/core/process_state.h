#pragma once
// State that lives for the whole process (a published service, a static flag, a clock
// override) registers how to put itself back as a fresh process has it. A launch of the
// game and every test fixture call ResetProcessState(), so no run sees what the one before
// it left behind, and nobody has to know the list.
//
//     static const bool kReset = engine::OnProcessReset([] { isClickable = true; });
namespace engine {

using ProcessReset = void (*)();

// Adds `reset` to the resets ResetProcessState() runs; returns true so that it can stand
// as the initialiser of a static in the file that owns the state.
bool OnProcessReset(ProcessReset reset);

// Runs every registered reset, in the order they were registered.
void ResetProcessState();

}  // namespace engine
