# Crafting recipes and the grid's matcher.
dm_sources(
  recipes.cpp
  craft_match.cpp
)
