# Territory: PvP zones round owned obelisks, obelisk capture, guild gates.
dm_sources(
  territory/territory.cpp
)
