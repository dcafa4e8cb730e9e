# The creatures of the night and the dungeons: one builder a file (the two
# blobs share their body).
dm_sources(
  goblin.cpp
  skeleton.cpp
  elf.cpp
  ranger.cpp
  mad_wizard.cpp
  blob.cpp
  cave_bat.cpp
)
