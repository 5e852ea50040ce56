#pragma once
// Everything of the screen UI in one include.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
