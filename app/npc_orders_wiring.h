#pragma once

// Fills the slot of what the held item does to a creature: the right press
// on a creature.
void installNpcOrders();
