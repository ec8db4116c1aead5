# The shooters hazards' sources.
target_sources(tw_game_hazards PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_shooters.cpp
)
