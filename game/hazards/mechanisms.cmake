# The mechanisms hazards' sources.
target_sources(tw_game_hazards PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_mechanisms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lever.cpp
  ${CMAKE_CURRENT_LIST_DIR}/piston.cpp
)
