# The wands: fixed spells, summons, the spell-forge wands and the MAGIC WAND.
dm_sources(
  wands/wand_kit.cpp
  wands/fixed_wands.cpp
  wands/summon_wands.cpp
  wands/forge_wands.cpp
  wands/wand_cast.cpp
)
