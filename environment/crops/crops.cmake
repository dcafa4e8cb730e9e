# Crops growing by season, rain and dry spell.
dm_sources(
  crops/crop_growth.cpp
)
