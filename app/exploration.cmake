# Frame step 10: the exploration record, the fishing tournament, contest and bite.
dm_sources(
  exploration/fishing_clocks.cpp
)
