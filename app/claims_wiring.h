#pragma once

// Fills the slots through which the game reaches the block claims: the
// interact key's first use of a billboard, diorama, action block or guild
// block claims it for the local player; the protection test refuses a
// claimed block to everyone but its owner and whitelist (the host's check of
// remote edits included); the claims file is written at every save and at
// shutdown by the game that holds the server files.
void installBlockClaims();

// Shutdown: "saves/block_perms.dat" (the server files' rules apply).
void saveBlockClaims();
