#ifdef __EMSCRIPTEN__
#include "app/web_hooks.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/driver.h"
#include "app/recorded_play.h"
#include "app/session.h"
#include "app/wiring.h"
#include "content/look/LoadingBar.h"
#include "content/templates.h"
#include "engine/input/vibrator.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"
#include "game/economy/AmountText.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/levels/LevelManager.h"

namespace app {
namespace {

// The decimal separator of the browser's language ("1,5" in German, "1.5" in English).
EM_JS(int, vm_decimal_separator, (), {
    try {
        var s = (1.5).toLocaleString(navigator.language || 'en');
        var c = s.replace(/[0-9]/g, '');
        return c.length > 0 ? c.charCodeAt(0) : 46;
    } catch (e) {
        return 46;
    }
});

// A short vibration, where the browser has a motor to drive (phones; not every browser).
EM_JS(void, vm_vibrate, (int ms), {
    try {
        if (navigator.vibrate) navigator.vibrate(ms);
    } catch (e) {
    }
});

// A touch is pressed once. The browser's GLFW hears both a touch and the mouse events the
// browser makes up from it afterwards, so every tap on a phone pressed twice (BUY bought two
// athletes); a touch whose default is prevented has no such mouse events.
EM_JS(void, vm_touch_presses_once, (), {
    var canvas = document.getElementById('canvas');
    if (!canvas) return;
    canvas.addEventListener('touchend', function(e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
});

std::string BrowserSeparator() {
    const int sep = vm_decimal_separator();
    return sep > 0 && sep < 128 ? std::string(1, char(sep)) : std::string(".");
}

Session* g_session = nullptr;
RecordedPlay* g_play = nullptr;
bool g_hidden = false;
float g_aim[2] = {-1, -1};

// Hidden (another tab, the phone locked, the page put away) pauses the game, which saves it;
// a recorded page records the pause instead.
void SetHidden(bool hidden) {
    if (!g_session || hidden == g_hidden) return;
    g_hidden = hidden;
    if (g_play)
        g_play->Play(g_hidden ? "pause" : "resume");
    else
        g_session->scene().SendAppPause(g_hidden);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    SetHidden(e->hidden);
    return EM_FALSE;
}

// A page leaving (closed, navigated away, or frozen in the back-forward cache) is hidden as
// well: phones do not always report the visibility change first. Back from that cache, it
// plays on.
EM_JS(void, vm_listen_page_lifecycle, (), {
    window.addEventListener('pagehide', function() { Module._vm_page_hidden(1); });
    window.addEventListener('pageshow', function(e) { if (e.persisted && !document.hidden) Module._vm_page_hidden(0); });
});

// How far the page's own loading bar got before the game drew its own.
EM_JS(float, vm_page_loading_share, (), { return window.voltmergeLoadingShare || 0; });

const char* OnUnload(int, const void*, void*) {
    if (g_play) {
        g_play->End();
        g_session = nullptr;
    } else if (g_session) {
        g_session->Quit();
    }
    return nullptr;  // no "leave this page?" prompt
}
EM_JS(int, vm_page_asks_to_record, (), {
    try {
        return new URLSearchParams(self.location.search).has('record') ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
}  // namespace

bool PageAsksToRecord() { return vm_page_asks_to_record() != 0; }

void UseWebRecording(RecordedPlay* play) {
    g_play = play;
    UseWebSession(&play->session());
}

void UseWebSession(Session* session) {
    g_session = session;
    AmountText::ReadSeparatorWith(BrowserSeparator);
    engine::Vibrator::Install([](int ms) { vm_vibrate(ms); });
    vm_touch_presses_once();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnUnload);
    vm_listen_page_lifecycle();
    content::LoadingBar::SetHeadStart(vm_page_loading_share());
}

void PageHidden(bool hidden) { SetHidden(hidden); }

}  // namespace app

// ---- For the page and its tests --------------------------------------------------------
extern "C" {

// Where the pointer must go to hit the object of that stable name, in canvas pixels with
// the origin at the bottom left; false when it is not on screen.
EMSCRIPTEN_KEEPALIVE int vm_aim(const char* name) {
    using namespace app;
    if (!g_session) return 0;
    engine::SceneObject* o = FindByStableName(g_session->scene(), name);
    engine::Vec2 p;
    if (!o || !ScreenPointOf(*o, p)) return 0;
    app::g_aim[0] = p.x;
    app::g_aim[1] = p.y;
    return 1;
}
EMSCRIPTEN_KEEPALIVE void vm_page_hidden(int hidden) { app::PageHidden(hidden != 0); }

EMSCRIPTEN_KEEPALIVE float vm_aim_x() { return app::g_aim[0]; }
EMSCRIPTEN_KEEPALIVE float vm_aim_y() { return app::g_aim[1]; }

EMSCRIPTEN_KEEPALIVE int vm_pref_int(const char* key) {
    return app::g_session ? app::g_session->prefs().GetInt(key) : 0;
}
EMSCRIPTEN_KEEPALIVE int vm_has_pref(const char* key) {
    return app::g_session ? int(app::g_session->prefs().HasKey(key)) : 0;
}
// A recorded page: the recording so far, and its end (the last state, then the quit).
EMSCRIPTEN_KEEPALIVE const char* vm_recording_text() {
    static std::string text;
    text = app::g_play ? app::g_play->Text() : std::string();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE void vm_recording_end() {
    if (!app::g_play) return;
    app::g_play->End();
    app::g_session = nullptr;
}

// The charge of the car on the charger; -1 when none stands there.
EMSCRIPTEN_KEEPALIVE double vm_car_charge() {
    const Charger* charger = app::g_session ? app::g_session->scene().Find<Charger>() : nullptr;
    const Device* car = charger && !charger->AttachedDevices.empty() ? charger->AttachedDevices[0].get() : nullptr;
    return car ? double(car->CurrentCharge) : -1;
}
EMSCRIPTEN_KEEPALIVE int vm_frame() { return app::g_session ? int(app::g_session->scene().time().frameCount) : 0; }

// Mean milliseconds of `switches` level switches, each the next location selected and the
// first frame of it stepped (the level-switch timing tool); -1 without a game.
EMSCRIPTEN_KEEPALIVE double vm_time_level_switch(int switches) {
    LevelManager* levels = LevelManager::Default();
    if (!app::g_session || !levels || switches <= 0) return -1;
    const double start = emscripten_get_now();
    for (int i = 0; i < switches; ++i) {
        levels->SelectLevel((levels->CurrentLevelIndex + 1) % content::kLocations, false);
        app::g_session->Step(1.0f / 60.0f);
    }
    return (emscripten_get_now() - start) / switches;
}

// Every line opened and every empty seat given an athlete, the levels one to six in turn:
// the full board the frame timing tool measures. Returns the athletes placed.
EMSCRIPTEN_KEEPALIVE int vm_fill_board() {
    CellManager* board = app::g_session ? app::g_session->scene().Find<CellManager>() : nullptr;
    if (!board) return 0;
    int placed = 0;
    for (size_t line = 0; line < board->Lines.size(); ++line) {
        board->ActiveAvailableLine(int32_t(line));
        for (auto& seat : board->Lines[line]->Seats)
            if (seat && seat->isEmpty) board->SetGenerator(1 + placed++ % 6, *seat);
    }
    return placed;
}
}
#endif
