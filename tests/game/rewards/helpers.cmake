# The reward tests load content (resource kinds, the reward icon template).
if(TARGET test_game_rewards)
  barkeep_link_content_classes(test_game_rewards)
endif()
