# Short-lived effects live in their own subfolder.
add_subdirectory(fx)
