#pragma once
// The car progression as the store keeps it, settled before anything reads it at start.

// Before a location is chosen at start: a count stored at or past its car level's quota
// (an edited store) takes the step the progression takes when a quota is met, the next
// car level and, after the last car of a location, the next location, so that the
// location shown is the one the cars belong to.
void SettleStoredCarProgress();
