dm_sources(graphics_settings.cpp)
