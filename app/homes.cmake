# Player homes in the running game: the lock's guests, homes held by the host.
dm_sources(homes_wiring.cpp home_host.cpp)
