# Block claims reached from the game: the interact key, the protection test, saving.
dm_sources(claims_wiring.cpp)
