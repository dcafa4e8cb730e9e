# Frame step 28: the market, mentors learning crafts, easter-egg zones
# drifting and changing the music.
dm_sources(
  zones/market_mentors.cpp
)
