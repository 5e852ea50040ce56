#pragma once
// The page's side of the browser build: a hidden tab pauses the game (and so saves it),
// leaving the page quits it, vibrations go to the phone's motor, and tests can ask where an
// object is on the canvas.
namespace app {

class RecordedPlay;
class Session;
void UseWebSession(Session* session);
// A recorded page (?record): its hidden tab and its leaving go into the recording.
void UseWebRecording(RecordedPlay* play);
// Whether the page was opened with ?record.
bool PageAsksToRecord();
// The page is hidden or leaving (true), or shown again (false): the game pauses (and saves)
// or plays on, as on a visibility change.
void PageHidden(bool hidden);

}  // namespace app
