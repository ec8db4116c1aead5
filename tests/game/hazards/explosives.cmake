# The explosives hazards' tests: the bomb, the brick wall and chain ball, and the shipped props.
target_sources(game_hazards_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/explosives_bomb_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explosives_wall_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explosives_props_test.cpp
)

# Headless pictures of the explosive props: explosives_shot OUT_DIR [SEED].
tw_picture(explosives_shot SOURCES ${CMAKE_CURRENT_LIST_DIR}/explosives_shot.cpp LIBS tw_app tw_game_hazards tw_render tw_platform tw_prefs)
