# The explosives hazards' tests: the bomb, the brick wall and chain ball, and the shipped props.
target_sources(game_hazards_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/explosives_bomb_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explosives_wall_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explosives_props_test.cpp
)

# Headless pictures of the explosive props: explosives_shot OUT_DIR [SEED].
add_executable(explosives_shot ${CMAKE_CURRENT_LIST_DIR}/explosives_shot.cpp)
target_link_libraries(explosives_shot PRIVATE tw_app tw_game_hazards tw_render tw_platform tw_prefs tw_warnings)
