# The party: the local list of players the local player groups with.
dm_sources(party/party.cpp)
