# Guild villages: the layout and the buildings' blueprints, founding spread
# over frames, and the builders' site and founder jobs.
dm_sources(
  villages/village_layout.cpp
  villages/village_blueprints.cpp
  villages/village_jobs.cpp
  villages/village_founding.cpp
)
