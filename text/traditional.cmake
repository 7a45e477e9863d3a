target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Sim2TraTable.h
    ${CMAKE_CURRENT_LIST_DIR}/Sim2TraTable.cpp)
