#pragma once

// The player's ten emotes, in the emote wheel's order. The index is what the
// wheel records, what a player's figure takes as its pose and what an emote
// message carries; -1 (or any index outside the table) is none.
enum PlayerEmote { EMOTE_WAVE, EMOTE_BOW, EMOTE_DANCE, EMOTE_LAUGH, EMOTE_CRY, EMOTE_POINT, EMOTE_SHRUG,
                   EMOTE_CHEER, EMOTE_SIT, EMOTE_SALUTE, EMOTE_COUNT };

// An emote as the wheel shows it (label, colour) and as others read it
// ("* <name> <action> *").
struct EmoteDef {
    const char* label;
    const char* action;
    float r, g, b;
};

inline constexpr EmoteDef EMOTES[EMOTE_COUNT] = {
    {"WAVE", "waves hello", 0.4f, 0.85f, 0.4f},
    {"BOW", "bows respectfully", 0.85f, 0.75f, 0.2f},
    {"DANCE", "breaks into a dance", 0.9f, 0.3f, 0.8f},
    {"LAUGH", "laughs heartily", 0.9f, 0.75f, 0.25f},
    {"CRY", "bursts into tears", 0.3f, 0.6f, 0.9f},
    {"POINT", "points dramatically", 0.8f, 0.5f, 0.2f},
    {"SHRUG", "shrugs", 0.6f, 0.6f, 0.6f},
    {"CHEER", "cheers loudly", 1.0f, 0.85f, 0.2f},
    {"SIT", "sits down", 0.4f, 0.7f, 0.95f},
    {"SALUTE", "gives a sharp salute", 0.7f, 0.3f, 0.3f},
};

// True for an index of the table.
constexpr bool isEmote(int i) { return i >= 0 && i < EMOTE_COUNT; }
