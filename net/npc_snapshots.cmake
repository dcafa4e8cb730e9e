# The host's NPC snapshots.
dm_sources(npc_snapshots.cpp)
