dm_sources(network.cpp)
