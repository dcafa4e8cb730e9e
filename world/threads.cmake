# Worker threads, generation queue, world tick, streaming and registrations.
dm_sources(
  worker_threads.cpp
  world_tick.cpp
  sky.cpp
  loose_blocks.cpp
  bamboo.cpp
  streaming.cpp
  edited_store.cpp
  chunk_transfer.cpp
  registrations.cpp
)
