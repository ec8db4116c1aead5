# The mechanisms hazards' tests.
target_sources(game_hazards_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mechanisms_lever_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mechanisms_piston_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mechanisms_props_test.cpp
)

# Headless pictures of the lever and the piston: mechanisms_shot OUT_DIR [SEED].
tw_picture(mechanisms_shot SOURCES ${CMAKE_CURRENT_LIST_DIR}/mechanisms_shot.cpp LIBS tw_app tw_game_hazards tw_render tw_platform tw_prefs)
