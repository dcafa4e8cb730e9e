# The workshop screen shown before the main menu: title card, local login,
# news feed and mod browser.
dm_sources(
  workshop/credentials.cpp
  workshop/social_arena_gl.cpp
  workshop/social_arena_input.cpp
  workshop/social_arena_pages.cpp
  workshop/workshop_callbacks.cpp
  workshop/workshop_jobs.cpp
  workshop/workshop_replies.cpp
  workshop/workshop_results.cpp
  workshop/workshop_server.cpp
  workshop/zip_listing.cpp
  workshop/zip_unpack.cpp
)
