#pragma once
#include <array>
#include <cstdint>
#include <string>

// How one worn piece of another player looks: shown or not, and its colour.
struct EquipmentLook {
    bool visible = false;
    float r = 0.5f, g = 0.5f, b = 0.5f;
};

// The looks a player shows with nothing worn: HEAD, CHEST, LEGS, FEET, HANDS.
inline std::array<EquipmentLook, 5> defaultEquipmentLooks() {
    return {EquipmentLook{false, 0.5f, 0.5f, 0.5f}, EquipmentLook{false, 0.4f, 0.4f, 0.45f},
            EquipmentLook{false, 0.35f, 0.35f, 0.4f}, EquipmentLook{false, 0.3f, 0.3f, 0.35f},
            EquipmentLook{false, 0.45f, 0.45f, 0.5f}};
}

// What this endpoint knows of another player, by the id the host gave it.
struct RemotePlayer {
    static constexpr uint8_t NO_EMOTE = 255;

    uint32_t id = 0;
    std::string name;                 // from the join announcement
    float x = 0, y = 0, z = 0;        // eye position, from the player state
    bool reported = false;            // a player state has set x, y, z
    float yaw = 0, pitch = 0;         // degrees
    double lastUpdate = 0;            // steady-clock seconds of the last state or announcement
    std::array<EquipmentLook, 5> equipment = defaultEquipmentLooks();
    bool hasBackItem = false;
    bool caughtMark = false;          // this player caught the local player pickpocketing
    float caughtMarkTimer = 0.0f;     // seconds the mark stays
    float hp = 100, maxHp = 100;
    float mana = 10, maxMana = 10;
    uint16_t level = 0;
    uint8_t emote = NO_EMOTE;
    float emoteTimer = 0;
    bool fishing = false;             // the line is out
    float bobberX = 0, bobberY = 0, bobberZ = 0;
    uint8_t fishingEvent = 0;
};
