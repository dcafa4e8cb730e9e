#pragma once

// The right press of a player manning a siege engine: a Cannon fires a
// cannonball along the view, a Catapult throws a boulder a little upwards.
// True while a ready engine is manned (the press ends there); false when
// none is manned or it is still reloading, and the press goes on.
bool fireSiege();
