# The market's prices and their drift.
dm_sources(
  market.cpp
)
