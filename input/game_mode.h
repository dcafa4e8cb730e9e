#pragma once

// The Tab cycle survival -> creative -> navi -> survival, with its notices.
// Refused (nothing happens) for a joined player without privileges.
void cycleGameMode();
