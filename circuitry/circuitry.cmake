# The circuitry core: the object, signals, networks, placement, tick and right-click.
dm_sources(
  circuitry.cpp
  signals.cpp
  networks.cpp
  placement.cpp
  tick.cpp
  interact.cpp
  install_circuitry.cpp
)
