# The pickup tests load content (resource kinds, object templates with colliders).
if(TARGET test_game_pickup)
  barkeep_link_content_classes(test_game_pickup)
endif()
