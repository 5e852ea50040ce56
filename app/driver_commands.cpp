// The driver's commands: one row each, name -> argument count -> what it does. A new
// command is one more row here (and a line in the driver's header comment).
#include <stdexcept>

#include "app/driver.h"
#include "app/script_line.h"
#include "app/startup.h"
#include "app/json_value.h"
#include "engine/core/screen.h"
#include "engine/core/wall_clock.h"

namespace app {

const std::vector<Driver::Command>& Driver::Commands() {
    using L = const ScriptLine&;
    static const std::vector<Command> table = {
        {"wait", 1, [](Driver& d, L l) { d.Frames(d.FramesFor(l, 1)); }},
        {"frames", 1, [](Driver& d, L l) { d.Frames(l.Count(1)); }},
        {"press", 2, [](Driver& d, L l) { d.Pointer(l.Point(1), true); }},
        {"move", 2, [](Driver& d, L l) { d.Pointer(l.Point(1), true); }},
        {"release", 2, [](Driver& d, L l) { d.Pointer(l.Point(1), false); }},
        {"tap", 2, [](Driver& d, L l) { d.Tap(l.Point(1)); }},
        {"drag", 5, [](Driver& d, L l) { d.DragPath(l.Point(1), l.Point(3), d.FramesFor(l, 5)); }},
        {"click", -1, [](Driver& d, L l) { d.Tap(d.AimAt(l.Name())); }},
        {"press-object", -1, [](Driver& d, L l) { d.Pointer(d.AimAt(l.Name()), true); }},
        {"release-object", -1, [](Driver& d, L l) { d.Pointer(d.AimAt(l.Name()), false); }},
        {"drag-object", -1, [](Driver& d, L l) { d.DragObject(l); }},
        {"pause", 0, [](Driver& d, L) { d.AppEvent(d.events_.pauseChange, 1); }},
        {"resume", 0, [](Driver& d, L) { d.AppEvent(d.events_.pauseChange, -1); }},
        {"focus", 1, [](Driver& d, L l) {
             if (l[1] != "on" && l[1] != "off") throw std::invalid_argument("focus takes on or off");
             d.AppEvent(d.events_.focusChange, l[1] == "on" ? 1 : -1);
         }},
        {"quit", 0, [](Driver& d, L) { d.Relaunch(true); }},
        {"kill", 0, [](Driver& d, L) { d.Relaunch(false); }},
        {"pref-int", 2, [](Driver& d, L l) { d.session_->prefs().SetInt(l[1], l.Int32(2)); }},
        {"pref-float", 2, [](Driver& d, L l) { d.session_->prefs().SetFloat(l[1], l.Float(2, "value")); }},
        {"key", 1, [](Driver& d, L l) {
             if (l[1] != "space") throw std::invalid_argument("key takes space");
             // Down for one frame, up the next: one press.
             d.events_.spaceHeld = true;
             d.Frame();
             d.events_.spaceHeld = false;
             d.Frame();
         }},
        {"clock", 1, [](Driver& d, L l) { d.MoveClock(l.Number(1, "seconds")); }},
        {"dump", 0, [](Driver& d, L) { d.Dump(); }},
        {"aim", -1, [](Driver& d, L l) {
             // Where a press on the object lands, for tools that drive a real pointer.
             const engine::Vec2 p = d.AimAt(l.Name());
             d.out_ << JsonValue{{"aim", l.Name()}, {"x", p.x}, {"y", p.y}}.Dump() << '\n';
         }},
        {"screen", 2, [](Driver& d, L l) {
             const int w = l.Count(1), h = l.Count(2);
             if (w < 64 || h < 64 || w > 8192 || h > 8192) throw std::invalid_argument("screen takes W H, each 64..8192");
             engine::Screen::Fit(w, h);
             d.events_.width = w;
             d.events_.height = h;
         }},
        {"clock-set", 1, [](Driver& d, L l) {
             d.clockStart_ = engine::WallClock::FromSeconds(l.Number(1, "time"));
             d.clockStepped_ = d.clockMoved_ = 0;
         }},
        {"prefs-clear", 0, [](Driver& d, L) { d.session_->prefs().DeleteAll(); }},
        {"prefs-save", 0, [](Driver& d, L) {
             if (!d.session_->prefs().Save()) throw std::runtime_error("the store could not be saved");
         }},
        {"config", 1, [](Driver& d, L l) {
             // A recording names the numbers it was played with; other numbers may be the point
             // (a designer's new configuration), so a difference is told, not refused.
             if (l[1] != ConfigFingerprint())
                 d.err_ << "line " << d.lineNo_ << ": recorded with configuration " << l[1] << ", playing with "
                        << ConfigFingerprint() << "\n";
         }},
        {"screenshot", 1, [](Driver& d, L l) { d.Screenshot(l[1]); }},
    };
    return table;
}

}  // namespace app
