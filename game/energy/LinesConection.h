#pragma once
// The fixed route tables of the wires. A branch wire's polyline has twelve points, three per
// seat (seat 3 owns 0-2, seat 2 owns 3-5, seat 1 owns 6-8, seat 0 owns 9-11); a pulse from a
// seat runs through its own three points and then the last two of every group after it, so
// every route ends at point 11 where the branch meets the main wire. The main wire's eight
// points are visited in order. -1 marks an unused cell.
#include <array>
#include <cstdint>

#include "engine/core/component.h"

class LinesConection : public engine::Component {
public:
    static constexpr int kSeatRows = 4;
    static constexpr int kSeatColumns = 9;
    static constexpr int kMainColumns = 8;

    using SeatTable = std::array<std::array<int32_t, kSeatColumns>, kSeatRows>;
    using MainTable = std::array<std::array<int32_t, kMainColumns>, 1>;

    // Row s: the branch points a pulse from the seat whose SeatNum is s passes through.
    static constexpr SeatTable kSeatsLine{{
        {9, 10, 11, -1, -1, -1, -1, -1, -1},
        {6, 7, 8, 10, 11, -1, -1, -1, -1},
        {3, 4, 5, 7, 8, 10, 11, -1, -1},
        {0, 1, 2, 4, 5, 7, 8, 10, 11},
    }};
    // The main wire's points in order.
    static constexpr MainTable kMainLine{{{0, 1, 2, 3, 4, 5, 6, 7}}};

    SeatTable SeatsLine = kSeatsLine;
    MainTable MainLine = kMainLine;

    // The instance created last; wires read the tables through it. Null when none lives.
    static LinesConection* linesConection() { return instance_; }

private:
    void OnCreate() override;
    void OnDestroyed() override;

    static inline LinesConection* instance_ = nullptr;
};
