#pragma once

class NPCManager;

// The HUD's rows (index of each boss in the list as it stands now).
void installWorldBossRows(NPCManager& npcs);
