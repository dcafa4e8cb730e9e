dm_sources(network.cpp)
# The packet catalogue: one record per type, its encoder and its reader.
dm_sources(packets.cpp)
# The endpoint's receive path, join handshake and event senders.
dm_sources(
  network_receive.cpp
  network_senders.cpp
)
# Chat in four channels: the local player's lines, the host's routing of what
# clients say, and what a machine shows of a received line.
dm_sources(chat.cpp)
# The player's identity key and the proof of it a hello carries.
dm_sources(identity_key.cpp)
# What the local player reports of where it stands.
dm_sources(own_position.cpp)
# The host's rate-limited lines about the edits it refuses.
dm_sources(refusal_log.cpp)
# What a combat packet may carry, and the host's budget of them per player.
dm_sources(combat_checks.cpp)
# What each text and list a player writes may carry past the host's door.
dm_sources(text_limits.cpp)
