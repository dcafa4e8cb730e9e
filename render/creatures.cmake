# Creature bodies and the character renderer live in their own subfolder.
add_subdirectory(creatures)
