#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// The screens a player can have open over the world, in the order the 2D pass
// draws them: a later one lies over an earlier one, so of two open screens the
// later is the one the player sees on top and the one a press reaches first.
// Sub-screens (the pause menu's pages, the battle's bag) follow their screen.
enum class ScreenId : uint8_t {
    Creative,   // drawn with the hotbar, before the panels
    Character,  // the character sheet, with the HUD's own screens
    Bag,        // its station pages are modes of it, not screens of their own
    NpcShop,    // the bag's shop page with a merchant
    Terminal,
    Peripheral,  // the peripheral panel, drawn over the terminal
    Pause,
    SoundMenu,
    GraphicsMenu,
    StatsMenu,
    PerfMenu,
    Console,
    Roster,
    Guide,
    Billboard,
    ActionBlock,
    Diorama,
    SkinEditor,
    NpcEditor,
    PlayerAction,
    Trade,
    TradeAsk,
    NpcMenu,
    Dialogue,
    NpcInspect,
    CompanionPanel,
    Builder,
    QuestOffer,
    GuildHQ,
    GuildCreate,
    PetBattle,
    BattleBag,
    CompanionPicker,
    Bank,
    Oracle,
    Book,
    ScriptEditor,
    BlueprintEditor,
    RenameCompanion,
    FullMap,
    EmoteWheel,
    Chat,
    Count
};

// The open screens, bottom to top. Opening an open screen or closing a closed
// one changes nothing. Main thread only.
class ScreenStack {
public:
    void open(ScreenId s);
    void close(ScreenId s);
    void closeAll();
    bool isOpen(ScreenId s) const;
    bool empty() const { return open_.empty(); }
    // The open screen drawn over all others.
    std::optional<ScreenId> top() const;
    // The open screens, the bottom one first.
    const std::vector<ScreenId>& bottomToTop() const { return open_; }

private:
    std::vector<ScreenId> open_;
};

// The running game's screens.
ScreenStack& screenStack();

// One screen's "is it open" as the code around it reads and writes it: reading
// asks the stack, assigning true opens the screen and false closes it.
class ScreenFlag {
public:
    explicit constexpr ScreenFlag(ScreenId id) : id_(id) {}
    ScreenFlag(const ScreenFlag&) = delete;
    // Copies the other screen's state (`a = b = false` closes both).
    ScreenFlag& operator=(const ScreenFlag& other) { return *this = static_cast<bool>(other); }
    ScreenFlag& operator=(bool open) {
        if (open)
            screenStack().open(id_);
        else
            screenStack().close(id_);
        return *this;
    }
    operator bool() const { return screenStack().isOpen(id_); }
    ScreenId id() const { return id_; }

private:
    ScreenId id_;
};
