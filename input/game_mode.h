#pragma once

// The Tab cycle survival -> creative -> navi -> survival, with its notices.
// Refused (nothing happens) for a joined player without privileges.
void cycleGameMode();

// The three modes, without notices or privilege test (the console and the
// Tab cycle both come here). Leaving the navigator brings the camera back
// to the waiting body; entering it leaves the body where the camera was.
void enterSurvivalMode();
void enterCreativeMode();
void enterNavigatorMode();
