# The six tree builders.
dm_sources(
  trees/grow_tree.cpp
  trees/grow_round_tree.cpp
  trees/grow_magic_tree.cpp
  trees/grow_cluster_tree.cpp
  trees/grow_willow_tree.cpp
  trees/grow_redwood_tree.cpp
)
