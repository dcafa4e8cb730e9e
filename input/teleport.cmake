# The body's teleport scan: portals, warp portals and gateways near the body.
dm_sources(
  teleport_scan.cpp
)
