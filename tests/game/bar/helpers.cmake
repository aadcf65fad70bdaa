# The bar tests load the game's content (resource kinds, glass looks, the level scene).
if(TARGET test_game_bar)
  barkeep_link_content_classes(test_game_bar)
endif()
