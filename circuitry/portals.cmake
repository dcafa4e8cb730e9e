# Portals and warp portals, gateways with their player zones, satellites.
dm_sources(
  portals.cpp
  gateways.cpp
  gateway_camp.cpp
  satellites.cpp
  install_portals.cpp
  portal_file.cpp
)
