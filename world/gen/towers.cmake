# Single-chunk towers on the surface: the Guard Tower, the Rook Keep and the Lighthouse.
dm_sources(
  towers/guard_tower.cpp
  towers/guard_undercroft.cpp
  towers/rook_keep.cpp
  towers/rook_dungeon.cpp
  towers/lighthouse.cpp
)
