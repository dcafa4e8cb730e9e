# The jobs of the villagers' orders and the held items used on creatures.
dm_sources(npc_orders_wiring.cpp)
