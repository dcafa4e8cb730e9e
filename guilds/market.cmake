# The market's prices and their drift; what a block is worth in coins.
dm_sources(
  market.cpp
  gold_value.cpp
)
