// The developer menu (see dev_menu.h).
//
//   DevSwitch             GlyphTestWeaponSwitch: space shows DevMenu, space again hides it
//     DevMenuOff          what shows while the menu is off (nothing)
//     DevMenu             the overlay panel; taps on it are no tap boost
//       Accent            the configuration's UI colour
//       FpsLabel          FPSCounter: frames in the last real second
//       DevMoney 100 ...  thirteen buttons, each adding its amount through the money service
//       DevSlowmo         SlowmoToggler: a quarter speed and back
//       DevReport         a bug report (the program's DeveloperReport); DevSaveRecording
//       DevReportNote     where the report or the recording went
#include "content/dev_menu.h"

#include <string>

#include "content/look/hud.h"
#include "content/look/palette.h"
#include "engine/ui/ui.h"
#include "game/ambient/FPSCounter.h"
#include "game/ambient/GlyphTestWeaponSwitch.h"
#include "game/ambient/SlowmoToggler.h"
#include "game/ambient/UIColorBehaviour.h"
#include "game/charging/BlockClick.h"
#include "game/economy/MoneyService.h"

namespace content {
namespace {

bool allowed = true;
DeveloperReport reporter;
DeveloperReport recordingSaver;

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// The service's thirteen debug operations, with the amount each adds as its label.
struct MoneyOperation {
    const char* amount;
    void (MoneyService::*add)();
};
constexpr MoneyOperation kOperations[] = {
    {"100", &MoneyService::AddMoney100},   {"1K", &MoneyService::AddMoney1K},     {"10K", &MoneyService::AddMoney10K},
    {"100K", &MoneyService::AddMoney100K}, {"1M", &MoneyService::AddMoney1M},     {"10M", &MoneyService::AddMoney10M},
    {"100M", &MoneyService::AddMoney100M}, {"1B", &MoneyService::AddMoney1B},     {"10B", &MoneyService::AddMoney10B},
    {"100B", &MoneyService::AddMoney100B}, {"1T", &MoneyService::AddMoney1T},     {"10T", &MoneyService::AddMoney10T},
    {"100T", &MoneyService::AddMoney100T},
};

constexpr Vec2 kPanelSize{500, 1180};
constexpr Vec2 kButtonSize{210, 96};

// The menu's grid: two columns of buttons, top to bottom, from under the frame counter.
constexpr float kGridTop = kPanelSize.y * 0.5f - 240;
Vec2 CellAt(int i) {
    return {(i % 2 == 0 ? -1.0f : 1.0f) * (kButtonSize.x * 0.5f + 12), kGridTop - float(i / 2) * (kButtonSize.y + 16)};
}

// One button a money operation, in the order of the amounts; returns the cells they take.
int AddMoneyButtons(engine::Scene& s, SceneObject& menu) {
    int i = 0;
    for (const MoneyOperation& op : kOperations) {
        SceneObject& b = look::Element(s, menu, std::string("DevMoney ") + op.amount, {0.5f, 0.5f}, CellAt(i), kButtonSize);
        look::Panel(b, look::kBuy, 28);
        look::Label(s, b, "Amount", std::string("+$") + op.amount, 40, {0, 0}, {200, 80});
        auto add = op.add;
        b.Add<engine::Button>()
            .onClick.Subscribe([add] {
                if (MoneyService* money = MoneyService::Default()) (money->*add)();
            })
            .Detach();  // wired for the button's lifetime
        ++i;
    }
    return i;
}

// Slow motion, to watch an animation closely, in cell `i`.
void AddSlowmo(engine::Scene& s, SceneObject& menu, int i) {
    SceneObject& b = look::Element(s, menu, "DevSlowmo", {0.5f, 0.5f}, CellAt(i), kButtonSize);
    look::Panel(b, look::kDevSlowmo, 28);
    look::Label(s, b, "Label", "SLOW-MO", 36, {0, 0}, {200, 80});
    engine::Ref<SlowmoToggler> slowmo(&b.Add<SlowmoToggler>());
    b.Add<engine::Button>()
        .onClick.Subscribe([slowmo] {
            if (slowmo) slowmo->Slowmo(slowmo->scene().time().timeScale == 1.0f);
        })
        .Detach();
}

// The last row, under cell `last`: the bug report (and the page's recording), with where it
// went below.
void AddReportRow(engine::Scene& s, SceneObject& menu, int last) {
    engine::UiText& note = look::Label(s, menu, "DevReportNote", "", 24, {0, -kPanelSize.y * 0.5f + 56}, {470, 84},
                                       look::kDevCaption);
    note.wrap = true;
    engine::Ref<engine::UiText> noteRef(&note);
    const float y = CellAt(last).y - (kButtonSize.y + 16);
    auto action = [&](const char* name, const char* label, float x, Color colour, DeveloperReport* what) {
        SceneObject& b = look::Element(s, menu, name, {0.5f, 0.5f}, {x, y}, kButtonSize);
        look::Panel(b, colour, 28);
        look::Label(s, b, "Label", label, 34, {0, 0}, {200, 80});
        b.Add<engine::Button>()
            .onClick.Subscribe([what, noteRef] {
                const std::string said = *what ? (*what)() : "reports are written by the game in a window";
                if (noteRef) noteRef->text = said;
            })
            .Detach();
    };
    const float column = kButtonSize.x * 0.5f + 12;
    action("DevReport", "REPORT", recordingSaver ? -column : 0, look::kDevReport, &reporter);
    if (recordingSaver) action("DevSaveRecording", "SAVE REC", column, look::kDevSaveRecording, &recordingSaver);
}

}  // namespace

void AllowDeveloperMenu(bool on) { allowed = on; }
void SetDeveloperReport(DeveloperReport report) { reporter = std::move(report); }
void SetRecordingSaver(DeveloperReport save) { recordingSaver = std::move(save); }
bool DeveloperMenuAllowed() { return allowed; }

void BuildDevMenu(engine::Scene& s, SceneObject& canvas) {
    // The whole canvas, drawing nothing itself: the menu is placed within it.
    SceneObject& root = look::Element(s, canvas, "DevSwitch", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    SceneObject& off = look::Element(s, root, "DevMenuOff", {0.5f, 0.5f}, {0, 0}, {0, 0});
    SceneObject& menu = look::Element(s, root, "DevMenu", {0.5f, 0.5f}, {0, 60}, kPanelSize);
    look::Panel(menu, look::kDevPanel, 36);
    menu.Add<BlockClick>();

    SceneObject& accent = look::Element(s, menu, "Accent", {0.5f, 1}, {0, -20}, {kPanelSize.x - 72, 10});
    look::Panel(accent, Color::White(), 5).raycastTarget = false;
    accent.Add<UIColorBehaviour>();
    look::Label(s, menu, "DevTitle", "DEVELOPER", 46, {0, kPanelSize.y * 0.5f - 70}, {440, 60});
    look::Label(s, menu, "FpsCaption", "FPS", 36, {-90, kPanelSize.y * 0.5f - 140}, {160, 50}, look::kDevCaption);
    engine::UiText& fps = look::Label(s, menu, "FpsLabel", "0", 44, {70, kPanelSize.y * 0.5f - 140}, {200, 56},
                                      look::kDevFps);
    fps.object().Add<FPSCounter>();

    const int amounts = AddMoneyButtons(s, menu);
    // In the cell after the last amount.
    AddSlowmo(s, menu, amounts);
    AddReportRow(s, menu, amounts);

    auto& sw = root.Add<GlyphTestWeaponSwitch>();
    sw.weapon = &off;
    sw.vaccum = &menu;
    menu.SetActive(false);
}

}  // namespace content
