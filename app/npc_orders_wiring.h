#pragma once

// Fills the slots of what villagers do when told and of what the held item
// does to a creature: the Build order's house, the Farm order's crop rows,
// the guild after a Guild reply, and the right press on a creature.
void installNpcOrders();
