#pragma once

// A left press on a sector of the emote wheel: the local player strikes that
// emote's pose (EMOTES index i) for 3 s, its action line shows over the
// player's head, the emote goes to the other players, and the wheel closes. An index outside the table only
// closes the wheel.
void performWheelEmote(int i);
