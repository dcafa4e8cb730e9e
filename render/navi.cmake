# The guide beside the player's view lives in its own subfolder.
add_subdirectory(navi)
