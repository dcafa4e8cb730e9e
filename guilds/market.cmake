# The market's prices.
dm_sources(
  market.cpp
)
