# The explosives hazards' sources: the bomb, the brick wall's bricks and the chain ball.
target_sources(tw_game_hazards PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bomb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/brick_wall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chain_ball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_explosives.cpp
)
