# The exhibit diorama's recorder and caption (the panel drives them).
dm_sources(
  diorama.cpp
)
