#include "game/board/GeneratorPanel.h"

#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"

void GeneratorPanel::OnCreate() {
    // Seat numbers index objs; a short authored array would index past its end.
    if (objs.size() < Seats.size()) objs.resize(Seats.size());
}
