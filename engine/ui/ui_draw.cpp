/*
 * Turns requests for shapes, text, images and icons into UiItem records appended to the caller's
 * list, so the order of calls is the order of the items. Circles and capsules are reduced to
 * RoundRect with a suitable radius and rotation. An icon is looked up by name and drawn by a
 * function that works in icon units through an IconPen, which scales them to pixels and calls back
 * into the same UiDraw. The group alpha is multiplied in where an item or text style is made, so
 * the helpers above that point must pass colours unfaded.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_atlas.h"

namespace engine::gfx {

// ---- Shapes ------------------------------------------------------------------------------------
void UiDraw::RoundRect(const UiRect& r, float radius, Color c, float softness, float ring, float rotation) {
    Vec2 size = r.Size();
    // An empty or inverted rect, or a colour faded to nothing, appends no item, so a caller can't
    // count on one item per call.
    if (size.x <= 0 || size.y <= 0 || c.a * alpha <= 0) return;
    UiItem it;
    it.kind = UiKind::RoundRect;
    it.center = r.Center();
    it.half = size * 0.5f;
    it.radius = std::max(0.0f, radius);
    it.softness = std::max(0.0f, softness);
    it.ring = std::max(0.0f, ring);
    it.rotation = rotation;
    it.color = Fade(c);
    out_.push_back(it);
}

// A square whose corner radius is half its side. A zero or negative radius gives a rect without
// area, which RoundRect drops.
void UiDraw::Circle(Vec2 center, float radius, Color c, float ring) {
    RoundRect({center - Vec2(radius, radius), center + Vec2(radius, radius)}, radius, c, 0, ring);
}

// Built lying flat round the midpoint, then turned. From (0, 0) to (30, 40) with radius 5 the
// length is 50, so the box is 60 x 10 centred on (15, 20), turned about 53 degrees. Equal end
// points leave a circle.
void UiDraw::Capsule(Vec2 a, Vec2 b, float radius, Color c) {
    Vec2 d = b - a;
    float len = d.Length();
    Vec2 mid = (a + b) * 0.5f;
    float half = len * 0.5f + radius;
    RoundRect({mid - Vec2(half, radius), mid + Vec2(half, radius)}, radius, c, 0, 0, std::atan2(d.y, d.x));
}

void UiDraw::Triangle(Vec2 a, Vec2 b, Vec2 c, Color color, float grow) {
    if (color.a * alpha <= 0) return;
    Vec2 lo{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})};
    Vec2 hi{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
    UiItem it;
    it.kind = UiKind::Triangle;
    it.center = (lo + hi) * 0.5f;
    // The box grows on every side by the amount also stored in radius: corners spanning 40 x 20
    // with grow 2 give a half size of (22, 12).
    it.half = (hi - lo) * 0.5f + Vec2(grow, grow);
    it.radius = grow;
    // Corners are kept relative to the box centre, so shifting the item's centre later moves the
    // whole triangle.
    it.p0 = a - it.center;
    it.p1 = b - it.center;
    it.p2 = c - it.center;
    it.color = Fade(color);
    out_.push_back(it);
}

void UiDraw::Text(std::string_view text, const UiRect& r, float size, const TextStyle& style, bool wrap) {
    // Fades a copy, since the caller's style may be used again.
    TextStyle s = style;
    s.color = Fade(s.color);
    LayoutText(FontAtlas::Embedded(), {text, r.min, r.max, size, s, wrap}, out_);
}

void UiDraw::Image(const UiRect& r, int image, Color tint, float radius) {
    Vec2 size = r.Size();
    if (size.x <= 0 || size.y <= 0 || tint.a * alpha <= 0) return;
    UiItem it;
    it.kind = UiKind::Image;
    it.center = r.Center();
    it.half = size * 0.5f;
    it.radius = radius;
    it.color = Fade(tint);
    it.uv = {0, 0, 1, 1};
    // The index is passed on unchecked; BuildUi hands over -1 when the view's camera is missing or
    // not live.
    it.image = image;
    out_.push_back(it);
}

// ---- Icons ---------------------------------------------------------------------------------------
// Each icon is drawn in a 100 x 100 box (y up) mapped onto the rect; details are a darker
// shade of the icon's colour so one colour gives a finished look.
namespace {

struct IconPen {
    UiDraw& d;
    Vec2 origin;
    float k;  // pixels per icon unit
    Color color, dark;
    float grow = 0;  // icon units added round every box and stroke (an outline pass)

    Vec2 P(float x, float y) const { return origin + Vec2(x, y) * k; }
    UiRect R(float x0, float y0, float x1, float y1) const { return {P(x0, y0), P(x1, y1)}; }
    void Box(float x0, float y0, float x1, float y1, float r, Color c) const {
        // Growing the radius along with the sides keeps the outline even round the corners: a
        // 12-unit box with radius 6 and grow 5 becomes 22 units with radius 11.
        d.RoundRect(R(x0 - grow, y0 - grow, x1 + grow, y1 + grow), (r + grow) * k, c);
    }
    // Ignores grow, as Tri does, so an icon meant for an outline pass has to be made of Box and
    // Stroke alone.
    void Disc(float x, float y, float r, Color c, float ring = 0) const { d.Circle(P(x, y), r * k, c, ring * k); }
    void Stroke(float x0, float y0, float x1, float y1, float r, Color c) const {
        d.Capsule(P(x0, y0), P(x1, y1), (r + grow) * k, c);
    }
    void Tri(float ax, float ay, float bx, float by, float cx, float cy, Color c) const {
        // This last argument is in pixels, not icon units, so it stays the same at every icon
        // size.
        d.Triangle(P(ax, ay), P(bx, by), P(cx, cy), c, 0.6f);
    }
};

void Coin(const IconPen& p) {
    p.Disc(50, 50, 48, p.color);
    p.Disc(50, 50, 37, p.dark, 6);
    p.Box(44, 30, 56, 70, 6, p.dark);
}

void Bolt(const IconPen& p) {
    // Upper and lower halves of the zig-zag, two triangles each.
    p.Tri(64, 100, 20, 42, 48, 42, p.color);
    // The point (48, 42) belongs to all four triangles and (56, 60) to two; move them together or
    // the bolt splits.
    p.Tri(64, 100, 48, 42, 56, 60, p.color);
    p.Tri(48, 42, 34, 0, 82, 60, p.color);
    p.Tri(48, 42, 82, 60, 56, 60, p.color);
}

void Athlete(const IconPen& p) {
    p.Disc(50, 80, 15, p.color);
    p.Box(31, 22, 69, 62, 17, p.color);
    p.Stroke(31, 54, 15, 34, 7, p.color);
    p.Stroke(69, 54, 85, 34, 7, p.color);
    p.Stroke(42, 24, 38, 4, 8, p.color);
    p.Stroke(58, 24, 62, 4, 8, p.color);
}

void Trophy(const IconPen& p) {
    p.Disc(24, 72, 13, p.color, 6);
    p.Disc(76, 72, 13, p.color, 6);
    p.Box(26, 48, 74, 94, 18, p.color);
    // Covers the rounded top corners of the cup, leaving it round only at the bottom.
    p.Box(26, 76, 74, 94, 3, p.color);
    p.Box(44, 24, 56, 52, 2, p.color);
    p.Box(28, 6, 72, 26, 5, p.color);
    p.Box(42, 62, 58, 84, 4, p.dark);
}

void Lock(const IconPen& p) {
    p.Disc(50, 62, 24, p.color, 9);
    // Drawn after the ring so that it hides the lower part, leaving an arch as the shackle.
    p.Box(20, 6, 80, 58, 10, p.color);
    p.Disc(50, 38, 8, p.dark);
    p.Box(46, 18, 54, 38, 3, p.dark);
}

void Battery(const IconPen& p) {
    // Box has no ring, so the hollow shell goes straight to UiDraw and scales its own radius and
    // ring by k.
    p.d.RoundRect(p.R(6, 24, 84, 76), 12 * p.k, p.color, 0, 7 * p.k);
    p.Box(84, 38, 96, 62, 4, p.color);
    p.Box(16, 34, 58, 66, 5, p.color);
}

void Hand(const IconPen& p) {
    p.Stroke(42, 52, 42, 90, 8, p.color);
    p.Stroke(54, 50, 54, 66, 7, p.color);
    p.Stroke(64, 48, 64, 62, 7, p.color);
    p.Stroke(73, 44, 72, 56, 6, p.color);
    p.Stroke(32, 34, 16, 52, 7, p.color);
    p.Box(30, 6, 80, 56, 15, p.color);
}

// The hand of the hints, which stands over anything the game shows (a white hand on the
// light charging pillar, on the sky, on a green button): the same hand on a dark rim.
void OutlinedHand(const IconPen& p) {
    // The rim goes first and the plain hand covers its middle, leaving 5 units showing. It takes
    // only its alpha from the icon's colour. The longest finger's rim reaches 90 + 8 + 5 = 103
    // units, slightly outside the rect.
    IconPen rim = p;
    rim.grow = 5;
    rim.color = {0.08f, 0.11f, 0.24f, p.color.a};
    Hand(rim);
    Hand(p);
}

void ArrowUp(const IconPen& p) {
    p.Tri(50, 98, 12, 54, 88, 54, p.color);
    p.Box(36, 4, 64, 58, 5, p.color);
}

void Gear(const IconPen& p) {
    // Eight teeth round a ring, the hole in the icon's own darker shade.
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn, in radians. Each tooth runs from 30 to 42 units out, and the disc
        // of radius 34 drawn afterwards hides the inner ends.
        const float a = float(i) * 0.7853982f;
        p.Stroke(50 + 30 * std::cos(a), 50 + 30 * std::sin(a), 50 + 42 * std::cos(a), 50 + 42 * std::sin(a), 9,
                 p.color);
    }
    p.Disc(50, 50, 34, p.color);
    p.Disc(50, 50, 14, p.dark);
}

void Speaker(const IconPen& p) {
    p.Box(8, 34, 34, 66, 5, p.color);
    p.Tri(26, 50, 58, 90, 58, 10, p.color);
    p.Stroke(70, 36, 76, 50, 5, p.color);
    p.Stroke(76, 50, 70, 64, 5, p.color);
    p.Stroke(82, 24, 92, 50, 5, p.color);
    p.Stroke(92, 50, 82, 76, 5, p.color);
}

void Note(const IconPen& p) {
    p.Disc(30, 22, 16, p.color);
    p.Disc(74, 32, 16, p.color);
    p.Stroke(42, 24, 42, 86, 6, p.color);
    p.Stroke(86, 34, 86, 96, 6, p.color);
    p.Stroke(42, 84, 86, 94, 8, p.color);
}

void Car(const IconPen& p) {
    p.Box(22, 44, 74, 78, 12, p.color);  // the cabin
    p.Box(30, 54, 66, 70, 5, p.dark);    // its window
    // Drawn over the cabin and the window, whose lower edges it hides.
    p.Box(4, 22, 96, 56, 14, p.color);   // the body
    p.Disc(26, 22, 14, p.dark);
    p.Disc(74, 22, 14, p.dark);
    p.Disc(26, 22, 6, p.color);
    p.Disc(74, 22, 6, p.color);
}

void Vibrate(const IconPen& p) {
    // A phone with a screen, and a buzz either side of it.
    p.Box(32, 8, 68, 92, 9, p.color);
    p.Box(38, 20, 62, 80, 3, p.dark);
    for (float side : {-1.0f, 1.0f}) {
        p.Stroke(50 + side * 28, 36, 50 + side * 28, 64, 4, p.color);
        p.Stroke(50 + side * 40, 42, 50 + side * 40, 58, 4, p.color);
    }
}

using IconFn = void (*)(const IconPen&);
struct IconEntry {
    std::string_view name;
    IconFn draw;
};
// The names are matched exactly, case included. A new icon needs a drawing function above and an
// entry here.
constexpr IconEntry kIcons[] = {{"coin", Coin},       {"bolt", Bolt},       {"athlete", Athlete}, {"trophy", Trophy},
                                {"lock", Lock},       {"battery", Battery}, {"hand", Hand},       {"arrowUp", ArrowUp},
                                {"gear", Gear},       {"speaker", Speaker}, {"note", Note},     {"car", Car},
                                {"vibrate", Vibrate}, {"handOutlined", OutlinedHand}};

IconFn FindIcon(std::string_view name) {
    for (const IconEntry& e : kIcons)
        if (e.name == name) return e.draw;
    return nullptr;
}

}  // namespace

bool UiDraw::HasIcon(std::string_view name) { return FindIcon(name) != nullptr; }

// True means the name is known and the rect has area, even if the alpha leaves nothing to draw.
bool UiDraw::Icon(std::string_view name, const UiRect& r, Color c) {
    IconFn fn = FindIcon(name);
    Vec2 size = r.Size();
    if (!fn || size.x <= 0 || size.y <= 0) return false;
    // The shorter side sets the scale and the icon is centred: a 200 x 100 rect at (0, 0) gives an
    // origin of (50, 0) and one pixel per unit.
    float side = std::min(size.x, size.y);
    Vec2 origin = r.Center() - Vec2(side, side) * 0.5f;
    Color dark{c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
    fn(IconPen{*this, origin, side / 100.0f, c, dark});
    return true;
}

}  // namespace engine::gfx
