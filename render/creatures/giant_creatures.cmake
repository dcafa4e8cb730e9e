# The giants and the bosses: one builder a file. The snowman draws the Stone
# Golem, Sand Colossus and Ancient Treant too, the shark the Kraken and Sea
# Serpent, the dragon the Frost Wyrm.
dm_sources(
  snowman.cpp
  shark.cpp
  dragon.cpp
  fire_golem.cpp
)
