# New-share rules: board tags, categories, remarks, quantities and texts (Qt Core only).
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NewShareRules.h ${CMAKE_CURRENT_LIST_DIR}/NewShareRules.cpp)
