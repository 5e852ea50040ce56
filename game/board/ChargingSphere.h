#pragma once
// Marks the root of the energy-pulse sphere template; the sphere pool hands spheres out by
// this type. It has no behaviour: the wire that carries a sphere moves it (the board pools
// the spheres, the wires above it take them).
#include "engine/core/component.h"

class ChargingSphere : public engine::Component {};
