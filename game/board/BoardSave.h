#pragma once
// The board in the preference store: which lines are unlocked and which seat holds an
// athlete of which level. The level root decides when (see LevelSettings); these do it.
class CellManager;

// Rebuilds the stored board: unlocked lines open (their signs go), stored athletes on their
// seats. A seat that cannot be rebuilt stays empty with a warning; the rest still comes back.
void RestoreBoard(CellManager& board);

// Writes the board into the store. False, writing nothing, while the board is being torn
// down (a line or seat already gone): the last complete save stays as it is.
bool WriteBoard(const CellManager& board);
