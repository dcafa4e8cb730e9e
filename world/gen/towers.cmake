# Single-chunk towers on the surface: the Guard Tower, the Rook Keep and the Lighthouse.
dm_sources(
  towers/lighthouse.cpp
)
