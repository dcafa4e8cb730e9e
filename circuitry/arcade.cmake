# Arcade cabinets and cartridges with their natives and programs, the
# exhibits (ghost recorders, display cases) and their in-world overlays.
dm_sources(
  arcade_cabinets.cpp
  arcade_natives.cpp
  cartridge_roms.cpp
  exhibits.cpp
  arcade_screens.cpp
)
