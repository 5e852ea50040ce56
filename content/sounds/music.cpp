// The soundtrack pieces are made at 22.05 kHz (plenty for soft music, and half the work at
// start-up) and sit well under the effects.
#include "content/sounds/music.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/sounds/instruments.h"
#include "engine/audio/synth.h"

namespace content {
namespace {
using namespace engine::synth;

constexpr int kMusicRate = 22050;
constexpr float kMusicPeak = 0.251189f;  // -12 dBFS

struct Chord {
    int root;  // pitch class, C = 0
    bool minor;
};

Chord ParseChord(std::string_view name) {
    std::string n(name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1));
    int pc = (NoteNumber(n + "4") - 60 + 12) % 12;
    return {pc, name.back() == 'm'};
}

// The chord tones nearest above `low`, so chords move smoothly instead of jumping.
std::vector<int> Voicing(Chord c, int low) {
    std::vector<int> out;
    for (int iv : {0, c.minor ? 3 : 4, 7}) {
        int pc = (c.root + iv) % 12;
        int m = low + ((pc - low) % 12 + 12) % 12;
        out.push_back(m);
    }
    return out;
}

struct Piece {
    const char* name;
    float bpm;
    std::vector<const char*> chords;  // one per bar
    const char* melody;               // eighth notes
    const char* lead;                 // the instrument of the tune
    int bassLow, chordLow;
};

// One bar of accompaniment for a chord, with room for its tail, made in four steps (each
// a slice of a frame where there are no threads): a warm bed with off-beat plucks, the
// bass, the beat, and the room.
Buffer BarBuffer(float beat, float tail) { return Buffer(kMusicRate, 4 * beat + tail); }

void BarBed(Buffer& b, const Piece& p, Chord c, bool last, float beat) {
    // A warm bed, then off-beat plucks that give the bounce.
    std::vector<int> tones = Voicing(c, p.chordLow);
    for (int m : tones) PlayNote(InstrumentNamed("Pad"), b, 0, MidiToHz(float(m)), last ? 4 * beat : 4 * beat - 0.05f, 1);
    if (!last) {
        for (int e = 1; e < 8; e += 2)
            for (int m : tones) PlayNote(InstrumentNamed("Pluck"), b, e * 0.5f * beat, MidiToHz(float(m + 12)), 0.2f * beat, 1);
    } else {
        for (int m : tones) PlayNote(InstrumentNamed("Pluck"), b, 0, MidiToHz(float(m + 12)), 2 * beat, 1);
    }
}

void BarBass(Buffer& b, const Piece& p, Chord c, bool last, float beat) {
    // Root, a push on the "and", the fifth, the octave.
    int root = p.bassLow + ((c.root - p.bassLow) % 12 + 12) % 12;
    if (!last) {
        PlayNote(InstrumentNamed("Bass"), b, 0, MidiToHz(float(root)), 1.5f * beat, 1);
        PlayNote(InstrumentNamed("Bass"), b, 1.5f * beat, MidiToHz(float(root)), 0.5f * beat, 0.7f);
        PlayNote(InstrumentNamed("Bass"), b, 2 * beat, MidiToHz(float(root + 7)), beat, 0.9f);
        PlayNote(InstrumentNamed("Bass"), b, 3 * beat, MidiToHz(float(root + 12)), beat, 0.8f);
    } else {
        PlayNote(InstrumentNamed("Bass"), b, 0, MidiToHz(float(root)), 3 * beat, 1);
    }
}

void BarBeat(Buffer& b, bool last, float beat) {
    // A soft beat: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
    if (!last) {
        for (int k = 0; k < 4; ++k) {
            if (k % 2 == 0) PlayNote(InstrumentNamed("Kick"), b, k * beat, 0, 0, 1);
            else PlayNote(InstrumentNamed("Snare"), b, k * beat, 0, 0, 1, uint64_t(k));
        }
        for (int e = 0; e < 8; ++e) PlayNote(InstrumentNamed("Hat"), b, e * 0.5f * beat, 0, 0, e % 2 ? 1.0f : 0.5f, uint64_t(100 + e));
    } else {
        PlayNote(InstrumentNamed("Kick"), b, 0, 0, 0, 1);
    }
}

void BarRoom(Buffer& b) { Reverb(b, 0.6f, 0.5f, 0.18f); }

// Bars laid down and notes of the tune per step: each about a millisecond of work here,
// a few on a cheap phone's browser.
constexpr size_t kBarsPerStep = 4;
constexpr size_t kNotesPerStep = 12;

// A piece, made in steps of about a millisecond each. Bars with the same chord sound the
// same, so each is made once and laid down wherever it comes; the tune goes on top with
// a light echo in place of the room.
std::unique_ptr<ClipRecipe> PieceRecipe(Piece piece) {
    struct Work {
        Piece p;
        float beat = 0, barLength = 0, tail = 1.5f;  // the tail: the last chord ringing out
        std::vector<std::pair<std::string, bool>> order;  // each bar's chord, and whether it ends the piece
        std::map<std::pair<std::string, bool>, Buffer> made;
        std::optional<Buffer> out, lead;
        std::vector<Note> notes;
    };
    auto w = std::make_shared<Work>();
    w->p = std::move(piece);
    w->beat = 60.0f / w->p.bpm;
    w->barLength = 4 * w->beat;
    const int bars = int(w->p.chords.size());
    for (int bar = 0; bar < bars; ++bar) w->order.emplace_back(w->p.chords[size_t(bar)], bar == bars - 1);

    w->notes = ParseNotes(w->p.melody);

    // Buffers are made by the steps that fill them: setting up a recipe costs nothing.
    auto recipe = std::make_unique<StepRecipe>();
    std::set<std::pair<std::string, bool>> planned;
    for (const auto& id : w->order) {
        if (!planned.insert(id).second) continue;
        const Chord c = ParseChord(id.first);
        const bool last = id.second;
        recipe->Add([w, id, c, last] {
            Buffer& b = w->made.emplace(id, BarBuffer(w->beat, w->tail)).first->second;
            BarBed(b, w->p, c, last, w->beat);
        });
        recipe->Add([w, id, c, last] { BarBass(w->made.at(id), w->p, c, last, w->beat); });
        recipe->Add([w, id, last] { BarBeat(w->made.at(id), last, w->beat); });
        recipe->Add([w, id] { BarRoom(w->made.at(id)); });
    }
    // The bars laid down in order, a few at a time; the tune's own buffer comes next.
    recipe->Add([w] { w->out.emplace(kMusicRate, float(w->order.size()) * w->barLength + w->tail); });
    for (size_t from = 0; from < w->order.size(); from += kBarsPerStep) {
        recipe->Add([w, from] {
            for (size_t bar = from; bar < std::min(w->order.size(), from + kBarsPerStep); ++bar)
                w->out->Mix(w->made.at(w->order[bar]), float(bar) * w->barLength);
        });
    }
    recipe->Add([w] {
        w->made.clear();
        w->lead.emplace(kMusicRate, w->out->seconds());
    });
    const size_t noteCount = w->notes.size();
    for (size_t from = 0; from < noteCount; from += kNotesPerStep) {
        recipe->Add([w, from] {
            const size_t to = std::min(w->notes.size(), from + kNotesPerStep);
            std::vector<Note> some(w->notes.begin() + std::ptrdiff_t(from), w->notes.begin() + std::ptrdiff_t(to));
            const InstrumentPreset& lead = InstrumentNamed(w->p.lead);
            Sequence(*w->lead, w->p.bpm, some, [&lead](Buffer& out, float at, float hz, float held, float v) {
                PlayNote(lead, out, at, hz, held, v);
            });
        });
    }
    recipe->Add([w] { Echo(*w->lead, 0.75f * w->beat, 0.3f, 0.25f); });
    recipe->Add([w] {
        Buffer& b = *w->out;
        b.Mix(*w->lead, 0);
        w->lead.reset();
        b.FadeIn(0.02f);
        b.TrimSilence(1e-3f, 0.05f);
        b.FadeOut(0.6f);
        b.NormalizePeak(kMusicPeak);
    });
    recipe->Finish([w] {
        ClipPtr clip = w->out->ToClip(w->p.name);
        w->out.reset();
        return clip;
    });
    return recipe;
}

std::vector<Piece> Pieces() {
    return {
        {"Soundtrack 1 Sunny Laps", 112,
         {"C", "G", "Am", "F", "C", "G", "Am", "F", "F", "G", "Em", "Am", "F", "G", "C", "C"},
         "E5:2 G5:2 E5:1 D5:1 C5:2 | D5:2 G4:2 B4:2 D5:2 | C5:2 E5:2 A5:3 G5:1 | F5:2 E5:2 C5:4 |"
         "E5:2 G5:2 C6:3 B5:1 | A5:2 G5:2 D5:4 | E5:1 F5:1 E5:1 D5:1 C5:2 E5:2 | D5:2 C5:2 C5:4 |"
         "A5:2 A5:1 G5:1 F5:2 A5:2 | G5:2 D5:2 B4:2 D5:2 | E5:2 G5:2 B5:2 G5:2 | A5:4 E5:4 |"
         "F5:2 A5:2 C6:2 A5:2 | G5:2 B5:2 D6:2 B5:2 | C6:3 G5:1 E5:2 G5:2 | C6:6 -:2",
         "Mallet", 36, 55},
        {"Soundtrack 2 Easy Breeze", 100,
         {"F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C", "Bb", "C", "Am", "Dm", "Gm", "C", "F", "F"},
         "A4:2 C5:2 F5:3 E5:1 | D5:2 F5:2 A5:4 | G5:2 F5:2 D5:2 Bb4:2 | C5:2 E5:2 G5:4 |"
         "A5:2 G5:1 F5:1 C5:2 F5:2 | A5:2 F5:2 D5:4 | Bb4:2 D5:2 F5:2 D5:2 | E5:2 G5:2 C5:4 |"
         "D5:2 F5:2 Bb5:3 A5:1 | G5:2 E5:2 C5:4 | C5:2 E5:2 A5:3 G5:1 | F5:2 E5:2 D5:4 |"
         "Bb4:2 D5:2 G5:3 F5:1 | E5:2 G5:2 C6:2 Bb5:2 | A5:3 G5:1 F5:2 C5:2 | F5:6 -:2",
         "Flute", 38, 53},
        {"Soundtrack 3 Power Up", 124,
         {"G", "Em", "C", "D", "G", "Em", "C", "D", "C", "D", "Bm", "Em", "C", "D", "G", "G"},
         "G5:1 B5:1 D6:2 B5:1 G5:1 D5:2 | E5:1 G5:1 B5:2 G5:1 E5:1 B4:2 | C5:1 E5:1 G5:2 A5:1 G5:1 E5:2 |"
         "F#5:2 A5:2 D5:4 | B5:1 A5:1 G5:2 D5:1 G5:1 B5:2 | G5:1 E5:1 B4:2 E5:1 G5:1 B5:2 |"
         "C6:2 B5:1 A5:1 G5:2 E5:2 | D5:2 F#5:2 A5:4 | E5:2 G5:1 E5:1 C5:2 E5:2 | F#5:2 A5:1 F#5:1 D5:2 F#5:2 |"
         "D5:2 F#5:2 B5:3 A5:1 | G5:2 E5:2 B4:4 | C5:1 E5:1 G5:1 C6:1 B5:2 G5:2 |"
         "A5:1 F#5:1 D5:1 F#5:1 A5:2 C6:2 | B5:2 D6:2 B5:2 G5:2 | G5:6 -:2",
         "SoftSquare", 36, 55},
    };
}

}  // namespace

size_t MusicPieceCount() { return Pieces().size(); }

std::unique_ptr<ClipRecipe> MusicRecipe(size_t index) {
    if (index >= MusicPieceCount()) return nullptr;
    return PieceRecipe(std::move(Pieces()[index]));
}

}  // namespace content
