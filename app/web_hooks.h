#pragma once
// The page's side of the browser build: a hidden tab pauses the game (and so saves it),
// leaving the page quits it, and tests can ask where an object is on the canvas.
namespace app {

class Session;
void UseWebSession(Session* session);

}  // namespace app
