#pragma once
// Earlier versions kept the shader cache and the analytics journal beside the saved game.
// They now live in the user's cache and state directories; a launch that finds them in the
// old place moves them there once, keeping everything they hold.
#include <string>

#include "app/options.h"

namespace app {

// Moves the files an earlier version left in the data directory to where `options` keeps
// them now (nothing to do when --data-dir keeps all three together). A file that cannot be
// moved stays where it is, with one warning. Not in the browser build (it has no files).
void MoveFilesFromTheOldPlace(const Options& options);

// The journal's lines from `from` put in front of those in `to` (which may be missing),
// `from` removed; false when it could not be done, with both files as they were.
bool MergeJournal(const std::string& from, const std::string& to, std::string& error);

}  // namespace app
