#pragma once

struct NPC;

// TRADE, from the context menu and the dialogue alike: a shut shop, an angry
// or a fearful keeper only say so; otherwise the stock is refilled and the
// bag opens in its merchant view on copies of the keeper's 27 rows. True
// when the shop view opened.
bool openNpcShop(NPC& npc);
