# Item vocabulary: item kinds and definitions, equipment slots, icon atlas.
dm_sources(
  item_defs.cpp
  equip_slot.cpp
  item_atlas.cpp
)
