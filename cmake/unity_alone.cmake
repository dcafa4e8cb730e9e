# Game files compiled on their own in a unity build (DM_UNITY): each would
# define a helper, constant or enum under a name a file in its unit also uses.
# Empty while every game file keeps its file-local names to itself.
set(DM_UNITY_ALONE
)
