target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CTranslator.h
    ${CMAKE_CURRENT_LIST_DIR}/CTranslator.cpp)
