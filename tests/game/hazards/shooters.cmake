# The shooters hazards' tests.
target_sources(game_hazards_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/shooters_arrow_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shooters_turret_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shooters_zone_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shooters_spawner_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shooters_shipped_test.cpp
)

# Headless pictures of the shooters, to look at their art and play: shooters_shot OUT_DIR [SEED].
tw_picture(shooters_shot SOURCES ${CMAKE_CURRENT_LIST_DIR}/shooters_shot.cpp LIBS tw_game_hazards tw_app tw_render tw_platform tw_prefs)
